#pragma once

#include "connection/BouclePrincipale.hpp"

#include <QObject>

namespace causoir {

// The app's main loop: the core's BouclePrincipale, one turn of it each time the Qt event loop
// is told something was posted. Everything that crosses into the GUI thread (connection events,
// media files, decoded pictures, pairing results, the secret store's answers) goes through its
// poster, in order, and runs between two events of the GUI, never inside another operation.
//
// Main thread only, except the poster, which any thread may use; what is posted once the loop
// is gone is dropped.
class BoucleQt : public QObject {
public:
    explicit BoucleQt(QObject* parent = nullptr);

    Poster poster() const { return boucle_.poster(); }

private:
    BouclePrincipale boucle_;
};

} // namespace causoir
