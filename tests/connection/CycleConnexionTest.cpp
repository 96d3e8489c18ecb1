/*
 * Follows a connection through its whole cycle, from the first search to the link, its loss, the
 * retries and the final stop. Recul, which computes the waits between attempts, is tested first on
 * its own with the default delays. The other tests run a real connection against the test server,
 * change one delay, one configuration field or the server's behaviour, and check which news come
 * out and in what order: Cherche for each attempt, then Branche or Erreur, and Coupe when a link
 * ends.
 */
#include "BancConnexion.hpp"
#include "connection/Recul.hpp"
#include "support/PortFerme.hpp"

namespace causoir {
namespace {

using essai::Comportement;

TEST(ReculTest, SuitLesAttentesDeLaBoucle) {
    DelaisConnexion delais;
    Recul recul(delais);
    std::vector<DelaisConnexion::Duree> attentes;
    for (int i = 0; i < 7; ++i)
        attentes.push_back(recul.apresEchec(false));
    // The wait doubles from 1 s; after 16 s it would be 32 s, but the ceiling holds it at 30 s.
    EXPECT_EQ(attentes, (std::vector<DelaisConnexion::Duree>{1s, 2s, 4s, 8s, 16s, 30s, 30s}));

    // A lost link starts the series again and counts as its first step, so the next failure waits
    // 2 s, not 1 s.
    EXPECT_EQ(recul.apresCoupure(), 1s);
    EXPECT_EQ(recul.apresEchec(false), 2s);
    EXPECT_EQ(recul.apresEchec(false), 4s);

    // A lasting failure keeps the long wait, even for the ordinary failures that follow.
    EXPECT_EQ(recul.apresEchec(true), 60s);
    EXPECT_EQ(recul.apresEchec(false), 60s);
    // A link that was established and then lost also ends the long wait.
    EXPECT_EQ(recul.apresCoupure(), 1s);
    EXPECT_EQ(recul.apresEchec(false), 2s);
}

class CycleConnexionTest : public BancConnexion {};

TEST_F(CycleConnexionTest, ServeurEteintEssaieSansFinEtSignaleLErreurUneFois) {
    auto config = configuration();
    config.adresse = "127.0.0.1:" + std::to_string(portFerme());
    creer(config)->demarrer();
    // The sixth Cherche means that five attempts have already failed, enough for a repeated error
    // to show.
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Cherche>() >= 6; }));

    ASSERT_GE(nouvelles.size(), 3u);
    EXPECT_EQ(nouvelles[0], Nouvelle(nouvelle::Cherche{true}));
    ASSERT_TRUE(std::holds_alternative<nouvelle::Erreur>(nouvelles[1]));
    // Only the start is compared, since the rest depends on how the connection failed.
    EXPECT_TRUE(
        std::get<nouvelle::Erreur>(nouvelles[1]).texte.starts_with("serveur injoignable : "));
    // The same error on later attempts is not reported again.
    EXPECT_EQ(compter<nouvelle::Erreur>(), 1u);
    for (const auto& n : nouvelles) {
        if (auto* cherche = std::get_if<nouvelle::Cherche>(&n)) {
            // Stays true on the retries, because no link has been established yet.
            EXPECT_TRUE(cherche->premiere);
        }
    }
}

TEST_F(CycleConnexionTest, JetonRefuseAttendLeDelaiDurable) {
    auto config = configuration();
    config.jeton = "jeton-inconnu";
    auto delais = delaisCourts();
    delais.premierEssai = delais.plafondEssais = 1h; // only the lasting wait lets it go on
    delais.apresRefus = 5ms;
    creer(config, delais)->demarrer();
    // With the ordinary waits at one hour, a third attempt can come in time only through the 5 ms
    // wait.
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Cherche>() >= 3; }));

    EXPECT_EQ(nouvelles[1],
              Nouvelle(nouvelle::Erreur{"appareil inconnu ou révoqué : jumelez-le de nouveau"}));
    EXPECT_EQ(compter<nouvelle::Erreur>(), 1u);
    EXPECT_EQ(compter<nouvelle::Branche>(), 0u);
}

// An empty refusal would equal "no error yet" and show nothing while the client waits.
TEST_F(CycleConnexionTest, UnRefusSansTexteDitQueLAppareilEstInconnu) {
    auto config = configuration();
    config.jeton = "jeton-inconnu";
    // Language, error sent with the refusal, text expected: a null error and an empty one both
    // give the client's own translated message.
    const std::vector<std::tuple<std::string, boost::json::value, std::string>> cas{
        {"fr", nullptr, "appareil inconnu ou révoqué : jumelez-le de nouveau"},
        {"fr", "", "appareil inconnu ou révoqué : jumelez-le de nouveau"},
        {"en", "", "unknown or revoked device: pair it again"},
    };
    for (const auto& [langue, erreur, attendu] : cas) {
        // Holds for one run only; its destructor ends the choice before the next case.
        LangueTemporaire choix{langue};
        Comportement refus;
        refus.erreurRefus = erreur;
        serveur.definirComportement(refus);
        // The news of earlier runs stay in the list, so only an increase shows this run's error.
        const auto avant = compter<nouvelle::Erreur>();
        // Each run waits the lasting delay, an hour, after its one refused attempt.
        creer(config)->demarrer();
        ASSERT_TRUE(attendre([&] { return compter<nouvelle::Erreur>() > avant; }));
        EXPECT_EQ(nouvelles.back(), Nouvelle(nouvelle::Erreur{attendu})) << erreur;
    }
}

TEST_F(CycleConnexionTest, LienPerduDonneCoupePuisCherchePasPremiere) {
    // The returned pointer is dropped; the bench's copy keeps the connection alive.
    brancher();
    EXPECT_EQ(nouvelles[0], Nouvelle(nouvelle::Cherche{true}));
    const auto services = std::get<nouvelle::Branche>(nouvelles[1]).services;
    EXPECT_EQ(services, serveur.donnees().services());

    // Marks where the news that follow the cut begin.
    const auto debut = nouvelles.size();
    serveur.couperConnexions();
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Branche>() == 2; }));
    const std::vector<Nouvelle> suite(nouvelles.begin() + std::ptrdiff_t(debut), nouvelles.end());
    const std::vector<Nouvelle> attendue{nouvelle::Coupe{}, nouvelle::Cherche{false},
                                         nouvelle::Branche{services}};
    // Events and marks may arrive between the link's own news, so they are left out before the
    // exact comparison.
    std::vector<Nouvelle> cycle;
    for (const auto& n : suite)
        if (!std::holds_alternative<nouvelle::Evenement>(n) &&
            !std::holds_alternative<nouvelle::Marques>(n))
            cycle.push_back(n);
    EXPECT_EQ(cycle, attendue);
}

TEST_F(CycleConnexionTest, SilenceCoupeLeLien) {
    // The server still answers the authentication, so brancher succeeds; the silence that follows
    // must exceed 50 ms for the client to cut the link itself.
    serveur.definirComportement(Comportement{.silenceApresAuth = true});
    auto delais = delaisCourts();
    delais.silenceMax = 50ms;
    brancher(delais);
    EXPECT_TRUE(attendre([&] { return compter<nouvelle::Coupe>() == 1; }));
}

TEST_F(CycleConnexionTest, ArreterCoupeEchoueLesRequetesEtSeTait) {
    serveur.definirComportement(Comportement{.fichiersMuets = true});
    auto connexion = brancher();
    bool fini = false;
    // Starts with a value, so that the empty result checked below can only come from the callback.
    std::optional<std::filesystem::path> local{"pas encore"};
    connexion->fichier("/medias/avatars/lea.png", [&](auto resultat) {
        local = resultat;
        fini = true;
    });
    // The request must have reached the server, so that the stop meets a transfer under way and
    // not one still to be sent.
    ASSERT_TRUE(attendreRecues("get", 1));

    connexion->arreter();
    ASSERT_TRUE(attendre([&] { return fini && compter<nouvelle::Coupe>() == 1; }));
    EXPECT_EQ(local, std::nullopt);
    const auto apres = nouvelles.size();
    // Leaves time for a retry to show: with the short delays, a loop still running would report a
    // new Cherche.
    executerPendant(100ms);
    EXPECT_EQ(nouvelles.size(), apres);
    EXPECT_EQ(nouvelles.back(), Nouvelle(nouvelle::Coupe{}));
}

TEST_F(CycleConnexionTest, DemarrerDeuxFoisNeLanceQuUneBoucle) {
    auto connexion = creer(configuration());
    connexion->demarrer();
    connexion->demarrer();
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Branche>() == 1; }));
    // A second loop would have reported its own search and authenticated a second time.
    EXPECT_EQ(compter<nouvelle::Cherche>(), 1u);
    EXPECT_EQ(serveur.clients().authentifications(), 1);
}

TEST_F(CycleConnexionTest, TerminerEcritToutAvantDeFermer) {
    auto connexion = brancher();
    for (int i = 0; i < 50; ++i)
        connexion->envoyer("signal", {{"cmd", "read"}, {"conv", "58213"}, {"n", i}});
    bool fini = false;
    // Called right behind the 50 sends, with no wait for them to leave.
    connexion->terminer([&] { fini = true; });
    ASSERT_TRUE(attendre([&] { return fini; }));
    EXPECT_EQ(nouvelles.back(), Nouvelle(nouvelle::Coupe{}));
    // Each envoyer reaches the server as a frame with "svc" at its top level; all 50 must be there
    // although the link is already closed.
    EXPECT_TRUE(attendreRecues("svc", 50));
}

} // namespace
} // namespace causoir
