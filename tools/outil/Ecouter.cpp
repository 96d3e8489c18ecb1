// causoir-outil ecouter [--pendant SECONDES]: connects to the paired server and prints each
// event of the connection as one JSON line, until the time is up or the process is
// interrupted; the link then ends cleanly.
#include "Commande.hpp"
#include "LigneNouvelle.hpp"
#include "OptionsCommande.hpp"
#include "SessionConnexion.hpp"

#include <atomic>
#include <csignal>
#include <iostream>

namespace causoir::outil {

namespace {

std::atomic<bool> interrompu{false};

void interrompre(int) {
    interrompu = true;
}

// How often the loop looks for an interruption, which cannot wake it by itself.
constexpr auto regard = std::chrono::milliseconds(100);

} // namespace

int ecouter(Arguments arguments) {
    const auto options = lireOptions(arguments, {"--pendant"});
    if (!options)
        return 2;
    std::optional<SessionConnexion::Horloge::time_point> fin;
    if (const auto pendant = options->find("--pendant"); pendant != options->end()) {
        const auto secondes = entierNaturel(pendant->second);
        if (!secondes)
            return 2;
        fin = SessionConnexion::Horloge::now() + std::chrono::seconds(*secondes);
    }

    auto session = SessionConnexion::ouvrir(
        [](const Nouvelle& nouvelle) { std::cout << ligneNouvelle(nouvelle) << std::endl; });
    if (!session)
        return 1;
    std::signal(SIGINT, interrompre);
    std::signal(SIGTERM, interrompre);
    session->connexion().demarrer();
    while (!interrompu && (!fin || SessionConnexion::Horloge::now() < *fin)) {
        auto prochainRegard = SessionConnexion::Horloge::now() + regard;
        session->attendre([] { return false; },
                          fin ? std::min(*fin, prochainRegard) : prochainRegard);
    }
    return 0;
}

} // namespace causoir::outil
