// The stored configuration reaches the store through its owner's loop, after the store was
// created: nothing runs inside the creation, and a sign-out or a pairing made before the
// answer came is not undone by it.
#include "connection/BouclePrincipale.hpp"
#include "pairing/StockageMemoire.hpp"
#include "store/ConnexionEnregistreuse.hpp"
#include "store/Depot.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace causoir {
namespace {

const ConfigServeur stockee{
    .adresse = "127.0.0.1:47800", .empreinte = "ab", .jeton = "jeton", .nom = "essai"};
const ConfigServeur neuve{
    .adresse = "[::1]:9000", .empreinte = "cd", .jeton = "autre", .nom = "tablette"};

class DepotChargement : public ::testing::Test {
protected:
    DepotChargement() { stockage.enregistrer(stockee); }

    std::unique_ptr<Depot> creer() {
        return std::make_unique<Depot>(stockage, fabrique.fabrique(),
                                       std::filesystem::temp_directory_path() /
                                           "causoir-chargement-sans-cache");
    }

    BouclePrincipale boucle;
    StockageMemoire stockage{boucle.poster()};
    FabriqueEnregistreuse fabrique;
};

TEST_F(DepotChargement, la_configuration_arrive_par_la_boucle_puis_branche) {
    const auto depot = creer();
    int notifications = 0;
    const auto abonnement = depot->configChargee().observer([&] { ++notifications; });
    depot->premierPlan().definir(true);
    depot->brancher();
    EXPECT_FALSE(*depot->configChargee());
    EXPECT_EQ(*depot->config(), std::nullopt);
    EXPECT_TRUE(fabrique.faites.empty());

    EXPECT_TRUE(boucle.executer());
    EXPECT_TRUE(*depot->configChargee());
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(*depot->config(), stockee);
    EXPECT_EQ(fabrique.faites.size(), 1u);
}

TEST_F(DepotChargement, rien_de_stocke_se_lit_comme_non_jumele) {
    stockage.effacer();
    const auto depot = creer();
    boucle.executer();
    EXPECT_TRUE(*depot->configChargee());
    EXPECT_EQ(*depot->config(), std::nullopt);
}

// What the user did before the stored configuration came back stays done.
TEST_F(DepotChargement, une_reponse_tardive_ne_defait_rien) {
    struct Cas {
        const char* nom;
        std::function<void(Depot&)> avant;
        std::optional<ConfigServeur> tenue;
    };
    const Cas cas[] = {
        {"oubli", [](Depot& depot) { depot.oublier(); }, std::nullopt},
        {"jumelage", [](Depot& depot) { depot.config().definir(neuve); }, neuve},
    };
    for (const auto& [nom, avant, tenue] : cas) {
        stockage.enregistrer(stockee);
        const auto depot = creer();
        avant(*depot);
        boucle.executer();
        EXPECT_EQ(*depot->config(), tenue) << nom;
    }
}

TEST_F(DepotChargement, un_depot_parti_ne_recoit_plus_rien) {
    creer().reset();
    EXPECT_TRUE(boucle.executer()); // the answer runs, and reaches nobody
}

} // namespace
} // namespace causoir
