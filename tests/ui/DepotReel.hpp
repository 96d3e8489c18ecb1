#pragma once

#include "ServeurTest.hpp"
#include "connection/BancConnexion.hpp"
#include "connection/ConnexionServeur.hpp"
#include "connection/RepertoireTemporaire.hpp"
#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"
#include "ui/BoucleQt.hpp"
#include "ui/DepotQml.hpp"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <optional>

namespace causoir {

// The store as the app has it: over the real connection to the test server and its sample
// data on loopback TLS, paired, in the foreground, its events run by the app's loop on Qt, and
// its adapter for the screens.
class DepotReel {
public:
    static constexpr int patienceMs = 20'000; // only reached on failure

    DepotReel() {
        stockage.enregistrer(ConfigServeur{serveur.adresse(), serveur.empreinte(),
                                           serveur.etat().enregistrerAppareil("Essai"), "Essai"});
        depot.emplace(stockage,
                      fabriqueConnexionServeur(caches.chemin(), boucle.poster(), delaisCourts()),
                      caches.chemin());
        depotQml.emplace(*depot, stockage, boucle.poster());
        depot->premierPlan().definir(true);
        depot->brancher();
    }

    // Runs the event loop until `condition` holds; false if it never did.
    static bool attendre(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, patienceMs);
    }

    // Connected, with the preferences and the lists of every service of the sample data.
    bool pret() const {
        return *depot->etatLien() == EtatLien::branche && *depot->marquesRecues() &&
               depot->convs()->size() == depot->services()->size() && !depot->services()->empty();
    }

    essai::ServeurTest serveur{{}};
    RepertoireTemporaire caches;
    BoucleQt boucle;
    StockageMemoire stockage{boucle.poster()};
    std::optional<Depot> depot; // its connection ends before the server and the loop go
    std::optional<DepotQml> depotQml;
};

} // namespace causoir
