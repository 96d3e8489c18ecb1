#pragma once

#include "connection/BouclePrincipale.hpp"
#include "connection/ConnexionServeur.hpp"
#include "pairing/StockageTrousseau.hpp"
#include "store/Depot.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace causoir::outil {

// A headless client over the store: the stored configuration, the real server connection and
// the companion's main loop, all waits bounded by one deadline. Main thread only; nothing it
// prints ever holds the access token.
class ClientDepot {
public:
    using Duree = BouclePrincipale::Horloge::duration;

    // How long the commands wait for the server unless told otherwise.
    static constexpr Duree attenteParDefaut = std::chrono::seconds(15);
    // Events are taken as settled once none came for this long.
    static constexpr Duree calme = std::chrono::milliseconds(500);
    // How long the connection gets to end cleanly at exit.
    static constexpr Duree finPropre = std::chrono::seconds(5);

    // Reads the stored configuration (waiting for it); connects to nothing yet.
    explicit ClientDepot(Duree attente = attenteParDefaut);
    // Ends the connection cleanly (queued commands written out), waiting at most finPropre;
    // what was asked of the secret store is done before it returns.
    ~ClientDepot();
    ClientDepot(const ClientDepot&) = delete;
    ClientDepot& operator=(const ClientDepot&) = delete;

    // Connects and waits until the link is up; on failure writes why on standard error.
    bool brancher();
    // Runs the events until `condition` holds or the deadline passes; whether it holds.
    bool attendre(const std::function<bool()>& condition);
    // Runs the events until they settle (or the deadline passes).
    void laisserReposer();

    Depot& depot() { return depot_; }

private:
    BouclePrincipale boucle_;
    BouclePrincipale::Horloge::time_point limite_;
    StockageTrousseau stockage_;
    std::shared_ptr<ConnexionServeur> connexion_;
    Depot depot_;
};

// The wait that "--attendre SECONDES" asks for, the default one without it; none when the
// value is not a whole number of seconds.
std::optional<ClientDepot::Duree>
attenteDe(const std::map<std::string_view, std::string_view>& options);

} // namespace causoir::outil
