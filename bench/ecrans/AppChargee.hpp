#pragma once

#include "ServeurBanc.hpp"
#include "ui/BancEcrans.hpp"

#include <QQuickItem>
#include <memory>

namespace causoir::bancs {

// The app offscreen against the test server serving generated data (see ecrireExemple),
// paired, in the foreground.
//
// Main thread; one at a time per process.
class AppChargee {
public:
    // The server in this process.
    AppChargee(int conversations, int messagesFil);
    // That server, serving the same data.
    AppChargee(int conversations, int messagesFil, std::unique_ptr<ServeurBanc> serveur);

    BancEcrans& banc() { return banc_; }

    // Waits for the list to show every conversation of the data; false past the patience. The
    // app asks each service for its 50 latest conversations only: the server then sends each
    // service's whole list, as a service does when its list changes.
    bool chargerListe();

    // Opens the long thread from its row, then asks for older pages through the store until it
    // holds every message, and shows its end once the view keeps it; false past the patience.
    bool chargerFil();

    // The view of the list, or of the thread once open; null when not on screen.
    QQuickItem* liste() const;
    QQuickItem* fil() const;

private:
    int conversations_;
    int messagesFil_;
    std::unique_ptr<ServeurBanc> serveur_;
    BancEcrans banc_;
};

} // namespace causoir::bancs
