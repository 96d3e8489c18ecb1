#pragma once

#include "connection/BouclePrincipale.hpp"
#include "connection/ConnexionServeur.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace causoir::outil {

// The companion's own connection to its paired server, without the store: the stored
// configuration, the platform's caches directory, and the events run on the companion's main
// loop. Main thread only; the access token is never printed.
class SessionConnexion {
public:
    using Horloge = BouclePrincipale::Horloge;

    // How long "envoyer" and "fichier" wait for the link to come up.
    static constexpr Horloge::duration attenteBranche = std::chrono::seconds(20);
    // How long the link gets to end cleanly at exit.
    static constexpr Horloge::duration finPropre = std::chrono::seconds(5);

    // The connection for the stored configuration, not started; none, with the reason on
    // standard error, when no server is paired.
    static std::unique_ptr<SessionConnexion>
    ouvrir(std::function<void(const Nouvelle&)> surNouvelle);

    // Ends the link cleanly, so that every command sent reaches the server; waits at most
    // finPropre.
    ~SessionConnexion();

    ConnexionServeur& connexion() { return *connexion_; }

    // Runs the events until `condition` holds or `limite` passes; whether it holds.
    bool attendre(const std::function<bool()>& condition, Horloge::time_point limite);

    // Starts the connection and waits for the link; false, with the reason on standard error,
    // on the first failed attempt or when attenteBranche passes.
    bool brancher();

private:
    explicit SessionConnexion(std::function<void(const Nouvelle&)> surNouvelle);
    void recevoir(const Nouvelle& nouvelle);

    BouclePrincipale boucle_;
    std::function<void(const Nouvelle&)> surNouvelle_;
    std::shared_ptr<ConnexionServeur> connexion_;
    bool branche_ = false;
    std::optional<std::string> erreur_;
};

} // namespace causoir::outil
