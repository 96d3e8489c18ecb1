#pragma once

#include "connection/BouclePrincipale.hpp"

#include <QObject>
#include <QTimer>
#include <chrono>

namespace causoir {

// The app's main loop: the core's BouclePrincipale, one turn of it each time the Qt event loop
// is told something was posted. Everything that crosses into the GUI thread (connection events,
// media files, decoded pictures, pairing results, the secret store's answers) goes through its
// poster, in order, and runs between two events of the GUI, never inside another operation.
//
// Once the loop has had nothing to do for `delaiRangement`, the memory that its work freed (a long
// list's frames, pictures decoded) goes back to the system, instead of staying with the
// allocator as the app's resident size; the threads working for it share one arena (a process-wide
// setting, made when the first loop is built).
//
// Main thread only, except the poster, which any thread may use; what is posted once the loop
// is gone is dropped.
class BoucleQt : public QObject {
public:
    static constexpr std::chrono::milliseconds delaiRangement{2'000};

    explicit BoucleQt(QObject* parent = nullptr);

    Poster poster() const { return boucle_.poster(); }

private:
    BouclePrincipale boucle_;
    QTimer rangement_;
};

} // namespace causoir
