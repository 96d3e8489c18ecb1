/*
 * Checks the life of the store's link: when a connection is made, started again or stopped, what
 * each piece of news does to the link's state, and what survives a disconnection or a sign-out.
 * The bench's factory keeps the connections it made and the callbacks they were given. Tests can
 * thus play news through a callback even after its connection was stopped or the store destroyed,
 * or hand it directly to appliquerNouvelle. Many tests depend on the order of their steps, since
 * each piece of news is judged against the state left by the previous one.
 */
#include "connection/CheminsCache.hpp"
#include "store/BancDepot.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace causoir {
namespace {

using Envoi = ConnexionEnregistreuse::Envoi;

// Being in the foreground is not enough: without a configuration there is no server to reach, and
// the factory is never called.
TEST(DepotCycle, SansConfigurationRienNeSeBranche) {
    BancDepot banc(std::nullopt);
    const Depot& depot = *banc.depot;
    EXPECT_EQ(*depot.config(), std::nullopt);
    EXPECT_EQ(*depot.etatLien(), EtatLien::aucun);
    banc.depot->premierPlan().definir(true);
    banc.depot->brancher();
    EXPECT_TRUE(banc.fabrique.faites.empty());
    EXPECT_EQ(depot.connexion(), nullptr);
}

// Reads the fields before any connection or event, so a changed default shows up here and not as
// an odd failure in another test.
TEST(DepotCycle, ChaqueChampPartDeSaValeurInitiale) {
    BancDepot banc;
    const Depot& d = *banc.depot;
    EXPECT_EQ(*d.config(), BancDepot::configEssai());
    EXPECT_EQ(*d.etatLien(), EtatLien::aucun);
    EXPECT_FALSE(d.erreurLien()->has_value());
    EXPECT_FALSE(d.erreur()->has_value());
    EXPECT_TRUE(d.services()->empty() && d.etats()->empty() && d.comptes()->empty());
    EXPECT_TRUE(d.convs()->empty() && d.avatars()->empty() && d.messages()->empty());
    EXPECT_TRUE(d.plusAnciens()->empty() && d.medias()->empty() && d.echecsMedias()->empty());
    EXPECT_TRUE(d.demandesMedias().empty() && d.epingles()->empty());
    EXPECT_TRUE(d.archivesCausoir()->empty() && d.privees()->empty() && d.spam()->empty());
    EXPECT_TRUE(d.ordreServices()->empty() && d.sourdine()->empty());
    EXPECT_EQ(*d.cacherApresJours(), 0);
    EXPECT_FALSE(*d.marquesRecues() || *d.premierPlan());
    EXPECT_FALSE(d.chargement()->has_value() || d.ouverte()->has_value());
    EXPECT_EQ(d.connexion(), nullptr);
    EXPECT_EQ(d.envoiSeq(), 0);
}

TEST(DepotCycle, BrancherAttendLePremierPlanEtNeFaitQuUneConnexion) {
    BancDepot banc;
    // The configuration is there but the foreground is not, so this call makes nothing.
    banc.depot->brancher();
    EXPECT_TRUE(banc.fabrique.faites.empty());

    auto& connexion = banc.brancher();
    banc.depot->brancher();
    ASSERT_EQ(banc.fabrique.faites.size(), 1u);
    EXPECT_EQ(banc.fabrique.configs[0], BancDepot::configEssai());
    // One connection, two starts: calling brancher while a connection exists starts that one again
    // and does not make a second.
    EXPECT_EQ(connexion.demarrages, 2);
    EXPECT_EQ(banc.depot->connexion().get(), &connexion);
}

// Desktops keep the link outside the foreground, from the start too.
TEST(DepotCycle, HorsPremierPlanLeLienSeFaitAussi) {
    BancDepot banc;
    banc.depot->brancherHorsPremierPlan(true);
    banc.depot->brancher();
    EXPECT_EQ(banc.fabrique.faites.size(), 1u);
    EXPECT_FALSE(*banc.depot->premierPlan());

    // The existing connection has to go first, or the last brancher would find it still there and
    // prove nothing. The factory counts every connection it ever made, so a count still at 1 means
    // none was added.
    banc.depot->debrancher();
    banc.depot->brancherHorsPremierPlan(false);
    banc.depot->brancher();
    EXPECT_EQ(banc.fabrique.faites.size(), 1u);
}

TEST(DepotCycle, DebrancherGardeLesDonnees) {
    BancDepot banc;
    auto& connexion = banc.brancher();
    // The link's success erases this first error, so the one found after debrancher can only be
    // the second, received once the link was up.
    banc.depot->appliquerNouvelle(nouvelle::Erreur{"serveur injoignable"});
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal"}});
    banc.depot->appliquerNouvelle(nouvelle::Erreur{"connexion fermée"});
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");

    banc.depot->debrancher();
    EXPECT_EQ(connexion.arrets, 1);
    EXPECT_EQ(banc.depot->connexion(), nullptr);
    EXPECT_EQ(*banc.depot->etatLien(), EtatLien::aucun);
    EXPECT_EQ(*banc.depot->erreurLien(), "connexion fermée");
    EXPECT_EQ(banc.convsDe(Service::signal).size(), 1u);
    EXPECT_EQ(*banc.depot->services(), std::vector<std::string>{"signal"});

    // The next brancher makes a new connection.
    banc.depot->brancher();
    EXPECT_EQ(banc.fabrique.faites.size(), 2u);
}

// A stopped connection may still have news on their way to the main thread: its data is kept,
// what it says of its link is not, and after a sign-out nothing of it comes back.
TEST(DepotCycle, LesNouvellesDUneConnexionArreteeNeDecriventPlusLeLien) {
    BancDepot banc;
    banc.brancher();
    banc.depot->debrancher();
    banc.brancher();
    // Callbacks are kept in the order the connections were made: 0 belongs to the stopped
    // connection, 1 to its replacement.
    const auto ancienne = banc.fabrique.rappels[0];
    const auto courante = banc.fabrique.rappels[1];
    courante({nouvelle::Branche{{"signal"}}});

    // The cut, the error and the search all speak of a link that is no longer the store's and are
    // dropped; the conversation list between them is data and is applied.
    ancienne({nouvelle::Coupe{}, nouvelle::Erreur{"connexion fermée"},
              nouvelle::Evenement{"signal",
                                  objetJson(R"({"ev": "conversations", "items": [{"id": "1"}]})")},
              nouvelle::Cherche{false}});
    EXPECT_EQ(*banc.depot->etatLien(), EtatLien::branche);
    EXPECT_EQ(*banc.depot->erreurLien(), std::nullopt);
    EXPECT_EQ(banc.convsDe(Service::signal).size(), 1u);

    banc.depot->debrancher();
    // The same rule now holds for the second connection, itself stopped: its cut would otherwise
    // turn the state from aucun to reconnexion.
    courante({nouvelle::Coupe{}});
    EXPECT_EQ(*banc.depot->etatLien(), EtatLien::aucun);

    banc.depot->oublier();
    // After the sign-out even data is refused, from both connections, or the conversations of the
    // forgotten account would reappear.
    for (const auto& rappel : {ancienne, courante})
        rappel({nouvelle::Branche{{"signal"}},
                nouvelle::Evenement{
                    "signal", objetJson(R"({"ev": "conversations", "items": [{"id": "2"}]})")}});
    EXPECT_EQ(*banc.depot->etatLien(), EtatLien::aucun);
    EXPECT_TRUE(banc.depot->convs()->empty());
    EXPECT_TRUE(banc.depot->services()->empty());
}

// The rows form one sequence on one store, so each expected state depends on the rows before it,
// and moving a row changes the meaning of those after it.
TEST(DepotCycle, EtatsDuLienSelonLesNouvelles) {
    BancDepot banc;
    banc.brancher();
    struct Cas {
        Nouvelle nouvelle;
        EtatLien etat;
        std::optional<std::string> erreurLien;
    };
    // Cherche{true} gives connexion and Cherche{false} gives reconnexion. An error leaves the
    // state alone and outlives the next search; only Branche clears it here, which is how "refusé"
    // spans two rows.
    const std::vector<Cas> suite{
        {nouvelle::Cherche{true}, EtatLien::connexion, std::nullopt},
        {nouvelle::Erreur{"refusé"}, EtatLien::connexion, "refusé"},
        {nouvelle::Cherche{false}, EtatLien::reconnexion, "refusé"},
        {nouvelle::Branche{{"google"}}, EtatLien::branche, std::nullopt},
        {nouvelle::Coupe{}, EtatLien::reconnexion, std::nullopt},
        {nouvelle::Cherche{true}, EtatLien::connexion, std::nullopt},
    };
    for (std::size_t i = 0; i < suite.size(); ++i) {
        banc.depot->appliquerNouvelle(suite[i].nouvelle);
        EXPECT_EQ(*banc.depot->etatLien(), suite[i].etat) << i;
        EXPECT_EQ(*banc.depot->erreurLien(), suite[i].erreurLien) << i;
    }
    // The services announced by Branche are still there after the cut that follows it.
    EXPECT_EQ(*banc.depot->services(), std::vector<std::string>{"google"});
}

TEST(DepotCycle, BrancheRedemandeLaConversationOuverte) {
    BancDepot banc;
    banc.brancher();
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"messenger"}});
    EXPECT_TRUE(banc.envois().empty());

    // Opening sends its own request for the page, cleared just below so that only the one caused
    // by Branche is compared.
    banc.depot->ouvrirConv("m:5");
    banc.envois().clear();
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"messenger"}});
    EXPECT_EQ(banc.envois(),
              (std::vector<Envoi>{
                  {"messenger", objetJson(R"({"cmd": "messages", "conv": "5", "count": 60})")}}));
}

// A list may have changed while the link was down: after a reconnection every service that
// was ready is asked again, in declared order; the first connection of a server connection
// leaves that to the services' "ready".
TEST(DepotCycle, UneReconnexionRedemandeLesListesDesServicesPrets) {
    BancDepot banc;
    banc.brancher();
    const auto conversations = [](const char* svc) {
        return Envoi{svc, objetJson(R"({"cmd": "conversations", "count": 50})")};
    };
    // Plays the first connection of this server connection. The services' states come after
    // Branche, and Messenger stays in pairing so that it can be left out later.
    banc.depot->appliquerNouvelle(nouvelle::Cherche{true});
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "google"}});
    banc.evenement("signal", R"({"ev": "state", "state": "ready"})");
    banc.evenement("messenger", R"({"ev": "state", "state": "pairing"})");
    banc.evenement("google", R"({"ev": "state", "state": "ready"})");
    banc.envois().clear();

    // Another Branche without a cut before it is not a reconnection and asks for nothing.
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "google"}});
    EXPECT_TRUE(banc.envois().empty());

    // Failed attempts between the cut and the return do not lose the fact that a cut took place,
    // nor do they multiply the requests.
    const std::vector<Nouvelle> suite{nouvelle::Coupe{}, nouvelle::Cherche{false},
                                      nouvelle::Erreur{"refusé"}, nouvelle::Cherche{false},
                                      nouvelle::Branche{{"signal", "messenger", "google"}}};
    for (const auto& nouvelle : suite)
        banc.depot->appliquerNouvelle(nouvelle);
    // Google comes before Signal although Branche listed it last: the order is not that of the
    // announcement. Messenger was not ready and is absent.
    EXPECT_EQ(banc.envois(),
              (std::vector<Envoi>{conversations("google"), conversations("signal")}));

    // Once per reconnection.
    banc.envois().clear();
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "google"}});
    EXPECT_TRUE(banc.envois().empty());
}

TEST(DepotCycle, UnNomDeServiceInconnuEstIgnoreEtLesIdentifiantsSontQualifies) {
    BancDepot banc;
    // Service names are matched with their case, so "Signal" is not "signal" and the event is
    // dropped.
    banc.evenement("Signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    EXPECT_TRUE(banc.depot->convs()->empty());
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    EXPECT_EQ(banc.convsDe(Service::signal).at(0).id, "s:1");
}

TEST(DepotCycle, LesNouvellesDUnDepotDisparuSontPerdues) {
    BancDepot banc;
    auto& connexion = banc.brancher();
    const auto rappel = banc.fabrique.rappels.at(0);
    rappel({nouvelle::Cherche{true}});
    EXPECT_EQ(*banc.depot->etatLien(), EtatLien::connexion);

    // Holds the connection on its own account, so that arrets can still be read once the store is
    // gone.
    const auto garde = banc.fabrique.faites.at(0);
    banc.depot.reset();
    EXPECT_EQ(connexion.arrets, 1);
    // No expectation follows: the test passes if the late callback returns without reaching the
    // destroyed store.
    rappel({nouvelle::Branche{{"google"}}});
}

// The state after a full session, to check what oublier empties and what it keeps.
void remplir(BancDepot& banc) {
    banc.brancher();
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal"}});
    // Mixes marks that oublier empties, such as the pins and the spam, with two that it keeps: the
    // 30 days and the order of the services.
    banc.marques(R"({"epingles": ["s:1"], "archives": ["s:2"], "privees": ["s:3"],
        "cacher_apres_jours": 30, "ordre_services": ["signal"], "sourdine": {"s:1": 0},
        "spam": {"s:4": true}})");
    banc.evenement("signal", R"({"ev": "state", "state": "ready"})");
    banc.evenement("signal", R"({"ev": "account", "name": "Ana"})");
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": "/a.png"})");
    banc.evenement("signal", R"({"ev": "media", "media_id": "7", "path": "/m.png"})");
    // Without a path this is a failure, so echecsMedias is not empty before the sign-out.
    banc.evenement("signal", R"({"ev": "media", "media_id": "8"})");
    // "more" sets the entry of "s:1" in plusAnciens, one of the fields that must survive.
    banc.evenement(
        "signal",
        R"({"ev": "messages", "conv": "1", "more": true, "items": [{"id": "9", "time": 1}]})");
    banc.evenement("signal", R"({"ev": "error", "text": "panne"})");
    // Asked for and never answered, so demandesMedias has something to lose.
    banc.depot->demanderMedia(Piece{.mediaId = "s:10"});
    banc.depot->ouvrirConv("s:1");
    banc.depot->envoyerTexte("s:1", "salut");
}

TEST(DepotCycle, OublierSupprimeLeCacheLaConfigurationEtVideLEtat) {
    BancDepot banc;
    remplir(banc);
    const auto cache = repertoireCache(banc.base, BancDepot::configEssai().adresse);
    std::filesystem::create_directories(cache / "sous");
    std::ofstream(cache / "sous" / "f.png") << "x";
    // A neighbour in the same parent directory, to prove that only the directory of the configured
    // address is removed.
    const auto voisin = banc.base / "distant" / "autre";
    std::filesystem::create_directories(voisin);
    // Taken before the sign-out, after which the store no longer gives access to its connection.
    auto& connexion = *banc.fabrique.faites.back();

    banc.depot->oublier();
    const Depot& d = *banc.depot;
    EXPECT_EQ(connexion.arrets, 1);
    EXPECT_EQ(d.connexion(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(cache));
    EXPECT_TRUE(std::filesystem::exists(voisin));
    EXPECT_EQ(banc.stockage.contenu(), std::nullopt);
    EXPECT_EQ(*d.config(), std::nullopt);
    EXPECT_EQ(*d.etatLien(), EtatLien::aucun);
    EXPECT_FALSE(d.erreurLien()->has_value());
    EXPECT_TRUE(d.services()->empty() && d.etats()->empty() && d.comptes()->empty());
    EXPECT_TRUE(d.convs()->empty() && d.avatars()->empty() && d.messages()->empty());
    EXPECT_TRUE(d.medias()->empty() && d.echecsMedias()->empty() && d.demandesMedias().empty());
    EXPECT_TRUE(d.epingles()->empty() && d.archivesCausoir()->empty() && d.privees()->empty());
    EXPECT_TRUE(d.sourdine()->empty() && d.spam()->empty());
    EXPECT_FALSE(*d.marquesRecues());
    EXPECT_FALSE(d.ouverte()->has_value());
    // Kept as they were.
    EXPECT_EQ(*d.erreur(), "Signal : panne");
    EXPECT_EQ(d.plusAnciens()->at("s:1"), true);
    EXPECT_EQ(*d.cacherApresJours(), 30);
    EXPECT_EQ(*d.ordreServices(), std::vector<std::string>{"signal"});
    EXPECT_TRUE(*d.premierPlan());
    // The counter does not restart, so the temporary ids made after a sign-out go on from those
    // made before it.
    EXPECT_EQ(d.envoiSeq(), 1);
}

TEST(DepotCycle, OublierSansConfigurationVideLEtatSansRienSupprimer) {
    BancDepot banc(std::nullopt);
    // Events are applied even without a configuration, which gives the sign-out something to
    // empty.
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    // With no address there is no cache directory to work out, and the parent shared by all of
    // them must not be removed in its place.
    const auto distant = banc.base / "distant";
    std::filesystem::create_directories(distant / "x");
    banc.depot->oublier();
    EXPECT_TRUE(banc.depot->convs()->empty());
    EXPECT_TRUE(std::filesystem::exists(distant / "x"));
}

TEST(DepotCycle, ChaqueChampChangePrevientUneFoisApresLOperation) {
    BancDepot banc;
    remplir(banc);
    std::vector<std::string> vus;
    std::vector<Abonnement> abonnements;
    // The entry written depends on whether convs is already empty when config notifies. It would
    // read plain "config" if observers were called halfway through the operation.
    abonnements.push_back(banc.depot->config().observer([&] {
        // Observers see the operation's whole result.
        vus.push_back(banc.depot->convs()->empty() ? "config, convs vides" : "config");
    }));
    abonnements.push_back(banc.depot->convs().observer([&] { vus.push_back("convs"); }));
    // The sign-out keeps this value, so "jours" must never appear in the log.
    abonnements.push_back(banc.depot->cacherApresJours().observer([&] { vus.push_back("jours"); }));
    banc.depot->oublier();
    // Each changed field notifies once, config before convs.
    EXPECT_EQ(vus, (std::vector<std::string>{"config, convs vides", "convs"}));

    vus.clear();
    // Everything is already empty, and the marks that follow repeat the values that were kept, so
    // none of the three observed fields changes and none notifies.
    banc.depot->oublier();
    banc.marques(R"({"cacher_apres_jours": 30, "ordre_services": ["signal"]})");
    EXPECT_TRUE(vus.empty());
}

} // namespace
} // namespace causoir
