#pragma once

#include "ServeurTest.hpp"
#include "connection/BancConnexion.hpp"
#include "connection/ConnexionServeur.hpp"
#include "connection/RepertoireTemporaire.hpp"
#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <optional>

namespace causoir {

// The store as the app has it: over the real connection to the test server and its sample
// data on loopback TLS, paired, in the foreground, its events run by the Qt event loop.
class DepotReel {
public:
    static constexpr int patienceMs = 20'000; // only reached on failure

    DepotReel() {
        stockage.enregistrer(ConfigServeur{serveur.adresse(), serveur.empreinte(),
                                           serveur.etat().enregistrerAppareil("Essai"), "Essai"});
        depot.emplace(stockage, fabriqueConnexionServeur(caches.chemin(), posterQt, delaisCourts()),
                      caches.chemin());
        depot->premierPlan().definir(true);
        depot->brancher();
    }

    // The connection ends before the server and the event loop it posts to.
    ~DepotReel() {
        if (const auto connexion =
                std::dynamic_pointer_cast<ConnexionServeur>(depot->connexion())) {
            bool finie = false;
            connexion->terminer([&] { finie = true; });
            EXPECT_TRUE(QTest::qWaitFor([&] { return finie; }, patienceMs));
        }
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

    static void posterQt(std::function<void()> tache) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(tache),
                                  Qt::QueuedConnection);
    }

    essai::ServeurTest serveur{{}};
    RepertoireTemporaire caches;
    StockageMemoire stockage;
    std::optional<Depot> depot;
};

} // namespace causoir
