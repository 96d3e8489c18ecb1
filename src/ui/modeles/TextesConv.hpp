#pragma once

#include "model/Conv.hpp"

#include <QString>
#include <QVariant>
#include <string_view>

namespace causoir {

// What the screens show of a conversation and its records, as Qt values. Pure functions of
// their arguments and of the language choice; callable from any thread.

QString enTexte(std::string_view utf8);
// The name, or "…" when it is empty.
QString nomAffiche(const Conv& conv);
// The preview, after the translated "Moi" and " : " when the last message is the user's.
QString apercu(const Conv& conv);
// The conversation's colour, or an invalid QVariant (undefined in QML) when it has none.
QVariant couleurConv(const Conv& conv);
// Up to two initials of the name.
QString initialesConv(const Conv& conv);

} // namespace causoir
