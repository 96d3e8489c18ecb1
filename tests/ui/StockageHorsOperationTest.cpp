// The app's store over the real secret store: what the GUI thread has queued (a batch of
// connection events through the app's loop, input from Qt's own queue) runs after a store
// operation, never inside it, whether the store is being created, signed out or given a
// pairing; the secret store's answers come back through the same loop.
#include "pairing/StockageTrousseau.hpp"
#include "store/Depot.hpp"
#include "ui/BoucleQt.hpp"
#include "ui/DepotQml.hpp"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace causoir {
namespace {

const ConfigServeur stockee{"serveur.maison:47800", "ab", "jeton", "T\u00e9l\u00e9phone"};
const ConfigServeur neuve{"[::1]:9000", "cd", "autre-jeton", "Tablette"};
constexpr int patienceMs = 10'000; // only reached on failure

class StockageHorsOperation : public ::testing::Test {
protected:
    StockageHorsOperation() {
        bool ecrit = false;
        stockage.enregistrer(stockee, [&](bool) { ecrit = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ecrit; }, patienceMs));
    }
    ~StockageHorsOperation() override {
        bool efface = false;
        stockage.effacer([&] { efface = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return efface; }, patienceMs));
    }

    // Queues work on both ways into the GUI thread, then runs `operation`; what ran inside it
    // is noted.
    void pendant(const std::string& nom, const std::function<void()>& operation) {
        const auto noter = [this, nom] {
            ++passes;
            if (dedans)
                interrompues.push_back(nom);
        };
        boucle.poster()(noter);
        QMetaObject::invokeMethod(QCoreApplication::instance(), noter, Qt::QueuedConnection);
        dedans = true;
        operation();
        dedans = false;
    }

    std::optional<ConfigServeur> relue() {
        std::optional<std::optional<ConfigServeur>> lue;
        stockage.charger([&](std::optional<ConfigServeur> config) { lue = std::move(config); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return lue.has_value(); }, patienceMs));
        return lue.value_or(std::nullopt);
    }

    BoucleQt boucle;
    StockageTrousseau stockage{boucle.poster(), serviceTrousseau() + ".test.hors-operation"};
    QTemporaryDir caches;
    bool dedans = false;
    int passes = 0;
    std::vector<std::string> interrompues;
};

TEST_F(StockageHorsOperation, rien_ne_passe_dans_une_operation_du_depot) {
    std::optional<Depot> depot;
    pendant("création",
            [&] { depot.emplace(stockage, FabriqueConnexion(), caches.path().toStdString()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return *depot->configChargee(); }, patienceMs));
    EXPECT_EQ(*depot->config(), stockee);

    DepotQml depotQml(*depot, stockage, boucle.poster());
    pendant("jumelage", [&] { depotQml.adopter(neuve); });
    EXPECT_EQ(*depot->config(), neuve);
    EXPECT_EQ(relue(), neuve);

    pendant("oubli", [&] { depot->oublier(); });
    EXPECT_EQ(relue(), std::nullopt);

    EXPECT_TRUE(QTest::qWaitFor([&] { return passes == 6; }, patienceMs));
    EXPECT_EQ(interrompues, std::vector<std::string>());
}

} // namespace
} // namespace causoir
