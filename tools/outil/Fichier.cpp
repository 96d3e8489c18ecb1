// causoir-outil fichier CHEMIN: fetches a server path into the media cache and prints where
// the local copy is; fails when the server gives nothing.
#include "Commande.hpp"
#include "SessionConnexion.hpp"

#include <iostream>

namespace causoir::outil {

int fichier(Arguments arguments) {
    if (arguments.size() != 1)
        return 2;
    auto session = SessionConnexion::ouvrir({});
    if (!session || !session->brancher())
        return 1;
    std::optional<std::optional<std::filesystem::path>> resultat;
    session->connexion().fichier(std::string(arguments[0]),
                                 [&](auto local) { resultat = std::move(local); });
    // The transfer always ends: it has its own time limits.
    session->attendre([&] { return resultat.has_value(); },
                      SessionConnexion::Horloge::time_point::max());
    if (!*resultat) {
        std::cerr << "fichier non reçu : " << arguments[0] << "\n";
        return 1;
    }
    std::cout << (*resultat)->string() << "\n";
    return 0;
}

} // namespace causoir::outil
