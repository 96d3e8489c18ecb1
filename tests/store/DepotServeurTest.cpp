// The store over the real connection, against the test server and its sample data on loopback
// TLS: a thread opened and paged back, texts sent and confirmed or failed, a media path asked
// for once.
#include "connection/BancConnexion.hpp"
#include "model/LectureJson.hpp"
#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace causoir {
namespace {

// The members' order matters: stockage posts through principale and depot uses both the storage
// and the cache directory, so each is built after what it needs and destroyed before it.
class DepotServeur : public ::testing::Test {
protected:
    DepotServeur() {
        // The configuration is saved before the store is built, so the store finds a paired device
        // when it loads.
        stockage.enregistrer(ConfigServeur{serveur.adresse(), serveur.empreinte(),
                                           serveur.etat().enregistrerAppareil("Essai"), "Essai"});
        depot.emplace(
            stockage,
            fabriqueConnexionServeur(caches.chemin(), principale.poster(), delaisCourts()),
            caches.chemin());
        depot->premierPlan().definir(true);
        EXPECT_TRUE(attendre([&] { return *depot->configChargee(); })); // then it connects
        // The tests need the concrete type for terminer in the destructor; the cast gives null if
        // the store holds another kind of connection.
        connexion = std::dynamic_pointer_cast<ConnexionServeur>(depot->connexion());
        // Three things must hold before a test body runs: the link is up, the marks have arrived
        // and the conversation is in the list.
        EXPECT_TRUE(attendre([&] {
            return *depot->etatLien() == EtatLien::branche && *depot->marquesRecues() &&
                   depot->trouverConv(conv).has_value();
        }));
    }

    // The connection may outlive the store's hold on it: it ends before the test's main
    // thread goes.
    ~DepotServeur() override {
        // The callback writes to this local by reference, so the wait must see it run before the
        // destructor returns. The members still exist here, so the main loop can still deliver it.
        bool finie = false;
        connexion->terminer([&] { finie = true; });
        EXPECT_TRUE(attendre([&] { return finie; }));
    }

    // Runs the main loop on the calling thread until the condition holds or the deadline passes.
    // Each call gets the full patience, counted from its own start.
    bool attendre(const std::function<bool()>& condition) {
        return principale.executerJusqua(condition, BouclePrincipale::Horloge::now() + patience);
    }
    // How many service commands of that name the server received.
    static std::size_t compter(const essai::RegistreClients::Trames& trames,
                               std::string_view commande) {
        // A service command is nested: the frame's "cmd" must itself be an object whose own "cmd"
        // carries the name. Frames whose "cmd" is missing or not an object are not counted.
        return std::size_t(std::ranges::count_if(trames, [&](const auto& trame) {
            const auto* cmd = trame.if_contains("cmd");
            return cmd && cmd->is_object() && chaine(cmd->get_object(), "cmd") == commande;
        }));
    }
    // Waits for exactly this number, so one command too many fails as well as one too few.
    bool recues(std::string_view commande, std::size_t nombre) {
        return serveur.clients().attendre(
            [&](const auto& trames) { return compter(trames, commande) == nombre; }, patience);
    }
    // Throws if the store holds no thread for the conversation. The result refers to the store's
    // own thread, so take a copy to compare across a change.
    const Fil& fil() { return depot->messages()->at(conv); }

    // A Signal conversation with a long history, unread in the sample data.
    const std::string conv = "s:58213";
    LangueTemporaire francais{"fr"};
    essai::ServeurTest serveur{{}};
    BouclePrincipale principale;
    RepertoireTemporaire caches;
    StockageMemoire stockage{principale.poster()};
    std::optional<Depot> depot;
    std::shared_ptr<ConnexionServeur> connexion;
};

TEST_F(DepotServeur, OuvrirUnFilPuisChargerUnePagePlusAncienne) {
    EXPECT_TRUE(depot->trouverConv(conv)->unread);
    depot->ouvrirConv(conv);
    ASSERT_TRUE(attendre([&] { return !depot->chargement()->has_value(); }));
    // A copy, because loading the older page changes the thread that fil() refers to.
    const auto premiere = fil();
    ASSERT_EQ(premiere.size(), 60u);
    EXPECT_TRUE(depot->plusAnciens()->at(conv));
    EXPECT_FALSE(depot->trouverConv(conv)->unread);
    EXPECT_TRUE(recues("read", 1));

    depot->chargerAnciens(conv);
    ASSERT_TRUE(attendre([&] { return !depot->chargement()->has_value(); }));
    ASSERT_EQ(fil().size(), 120u);
    // The older page goes in front: its 60 messages take places 0 to 59 and the first page moves
    // unchanged to 60 to 119.
    EXPECT_TRUE(std::equal(premiere.begin(), premiere.end(), fil().begin() + 60));
    EXPECT_TRUE(std::ranges::is_sorted(fil(), {}, &Msg::time));
    EXPECT_TRUE(std::ranges::all_of(
        fil(), [&](const Msg& msg) { return msg.conv == conv && msg.id.starts_with("s:"); }));
}

TEST_F(DepotServeur, UnTexteEnvoyeEstConfirmeOuMarqueEnEchec) {
    depot->envoyerTexte(conv, "  Bonjour du dépôt  ");
    depot->envoyerTexte(conv, "ceci #échec");
    // No wait comes before this: both texts must be in the thread as soon as envoyerTexte returns.
    ASSERT_EQ(fil().size(), 2u);
    const auto tmpConfirme = fil()[0].tmpId;
    // The size is tested first because the two indexes rely on it. It also shows that the
    // confirmed copy took the send's place rather than adding a third line.
    ASSERT_TRUE(attendre(
        [&] { return fil().size() == 2 && !fil()[0].enAttente() && fil()[1].status == "ÉCHEC"; }));
    EXPECT_EQ(fil()[0].tmpId, tmpConfirme);
    EXPECT_EQ(fil()[0].text, "Bonjour du dépôt");
    EXPECT_TRUE(fil()[0].fromMe);
    // A failed send stays pending under its own identifier; only its status changes.
    EXPECT_TRUE(fil()[1].enAttente());
    // The failed text was sent later, but the preview stays on the confirmed one.
    EXPECT_EQ(depot->trouverConv(conv)->preview, "Bonjour du dépôt");
}

TEST_F(DepotServeur, UnMediaNEstDemandeQuUneFois) {
    depot->ouvrirConv(conv);
    ASSERT_TRUE(attendre([&] { return !depot->chargement()->has_value(); }));
    const auto avecPiece = std::ranges::find_if(fil(), [](const Msg& msg) {
        return !msg.attachments.empty() && msg.attachments[0].mime.starts_with("image/");
    });
    ASSERT_NE(avecPiece, fil().end());
    // Copied out of the thread, since the iterator would not outlast a change to it.
    const Piece piece = avecPiece->attachments[0];
    // Two requests go out before an answer can come and a third once the path is held; together
    // they may cost one download only.
    depot->demanderMedia(piece);
    depot->demanderMedia(piece);
    ASSERT_TRUE(attendre([&] { return depot->medias()->contains(piece.mediaId); }));
    depot->demanderMedia(piece);
    EXPECT_EQ(compter(serveur.clients().trames(), "download"), 1u);

    std::optional<std::filesystem::path> local;
    bool fini = false;
    // The callback writes to two locals by reference, so the test waits for fini before it reads
    // local.
    depot->connexion()->fichier(depot->medias()->at(piece.mediaId), [&](auto resultat) {
        local = std::move(resultat);
        fini = true;
    });
    ASSERT_TRUE(attendre([&] { return fini; }));
    ASSERT_TRUE(local.has_value());
    EXPECT_GT(std::filesystem::file_size(*local), 0u);

    // Signing out deletes the media cache it came into.
    depot->oublier();
    // Checked with no wait, so the file must be gone when oublier returns.
    EXPECT_FALSE(std::filesystem::exists(*local));
}

} // namespace
} // namespace causoir
