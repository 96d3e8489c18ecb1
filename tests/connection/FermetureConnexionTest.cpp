// Destroying a connection while its work is under way: nothing of it may outlive its owner (a
// thread still in OpenSSL at exit crashes the process), and every fichier still waiting is
// answered.
#include "BancConnexion.hpp"
#include "support/PortFerme.hpp"

#include <boost/asio/ip/tcp.hpp>

namespace causoir {
namespace {

using essai::Comportement;

std::size_t threadsDuProcessus() {
    const auto taches = std::filesystem::directory_iterator("/proc/self/task");
    return std::size_t(std::distance(std::filesystem::begin(taches), std::filesystem::end(taches)));
}

class FermetureConnexionTest : public BancConnexion {
protected:
    std::unique_ptr<ConnexionServeur> ouvrir(ConfigServeur config, DelaisConnexion delais) {
        return std::make_unique<ConnexionServeur>(
            std::move(config), caches.chemin(), principale.poster(),
            [this](std::vector<Nouvelle> lot) { recevoir(std::move(lot)); }, delais);
    }

    // Asks for a path and records its answers, however many come.
    void demander(ConnexionServeur& connexion, std::string chemin) {
        connexion.fichier(std::move(chemin), [this](auto local) { reponses.push_back(local); });
    }

    const std::size_t threadsAvant = threadsDuProcessus();
    std::vector<std::optional<std::filesystem::path>> reponses;
};

TEST_F(FermetureConnexionTest, DetruiteEnPleineNegociationTLS) {
    // A server that accepts TCP and never answers the handshake.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor accepteur(io, {boost::asio::ip::address_v4::loopback(), 0});
    auto config = configuration();
    config.adresse = "127.0.0.1:" + std::to_string(accepteur.local_endpoint().port());

    auto connexion = ouvrir(config, delaisCourts());
    connexion->demarrer();
    const auto client = accepteur.accept();
    EXPECT_GT(threadsDuProcessus(), threadsAvant);

    connexion.reset();
    EXPECT_EQ(threadsDuProcessus(), threadsAvant);
}

TEST_F(FermetureConnexionTest, DetruiteEnPleinTransfertRepondRienAuxDemandes) {
    serveur.definirComportement(Comportement{.fichiersMuets = true});
    auto connexion = ouvrir(configuration(), delaisCourts());
    connexion->demarrer();
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Branche>() == 1; }));
    demander(*connexion, "/medias/avatars/lea.png");
    demander(*connexion, "/medias/avatars/lea.png");
    demander(*connexion, "/medias/avatars/karim.png");
    ASSERT_TRUE(attendreRecues("get", 2));

    connexion.reset();
    EXPECT_EQ(threadsDuProcessus(), threadsAvant);
    ASSERT_TRUE(attendre([&] { return reponses.size() == 3; }));
    EXPECT_EQ(reponses, decltype(reponses)(3, std::nullopt));
    executerPendant(50ms);
    EXPECT_EQ(reponses.size(), 3u);
}

TEST_F(FermetureConnexionTest, DetruiteEnAttenteDUnLienRepondRien) {
    auto config = configuration();
    config.adresse = "127.0.0.1:" + std::to_string(portFerme());
    auto delais = delaisCourts();
    delais.attenteLien = 1h; // only the end of the connection lets the wait end
    auto connexion = ouvrir(config, delais);
    connexion->demarrer();
    demander(*connexion, "/medias/avatars/lea.png");
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Erreur>() == 1; }));

    connexion.reset();
    ASSERT_TRUE(attendre([&] { return reponses.size() == 1; }));
    EXPECT_EQ(reponses.front(), std::nullopt);
    EXPECT_EQ(threadsDuProcessus(), threadsAvant);
}

// Whether the clean close ends first or the destruction does, terminer is told once.
TEST_F(FermetureConnexionTest, DetruiteAvantLaFinDeTerminerLeSignaleQuandMeme) {
    auto connexion = ouvrir(configuration(), delaisCourts());
    connexion->demarrer();
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Branche>() == 1; }));
    int finie = 0;
    connexion->terminer([&] { ++finie; });
    connexion.reset();
    EXPECT_TRUE(attendre([&] { return finie > 0; }));
    executerPendant(50ms);
    EXPECT_EQ(finie, 1);
}

} // namespace
} // namespace causoir
