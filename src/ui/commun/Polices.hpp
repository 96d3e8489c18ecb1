#pragma once

#include <QStringList>

namespace causoir {

// Makes the app's Inter, with its real weights, the font of every text the app draws, with the
// system's colour emoji font right after it: a character Inter lacks (every emoji) is drawn by
// the emoji font before any other font of the system is asked.
//
// Main thread; call once the QGuiApplication exists, before the first QML engine.
void installerPolices();

// The family list that installerPolices gives the application's font.
QStringList famillesPolices();

} // namespace causoir
