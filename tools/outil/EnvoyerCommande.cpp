// causoir-outil envoyer SVC 'COMMANDE-JSON': sends one command object for a service once the
// link is up, and ends the link cleanly so that it reaches the server.
#include "Commande.hpp"
#include "SessionConnexion.hpp"

#include <boost/json/parse.hpp>

namespace causoir::outil {

int envoyer(Arguments arguments) {
    if (arguments.size() != 2)
        return 2;
    boost::system::error_code erreur;
    auto commande = boost::json::parse(arguments[1], erreur);
    if (erreur || !commande.is_object())
        return 2;

    auto session = SessionConnexion::ouvrir({});
    if (!session)
        return 1;
    // Queued until the link is up, then written out before the link ends.
    session->connexion().envoyer(std::string(arguments[0]), std::move(commande.as_object()));
    return session->brancher() ? 0 : 1;
}

} // namespace causoir::outil
