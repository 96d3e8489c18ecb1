/*
 * Opens real links to a local test server whose greeting is chosen per test, and checks what Lien
 * reports: certificate fingerprint, nonce, frames or a translated error. The ouvrir helper covers
 * tests that need only the outcome of opening; tests that go on reading run their own coroutine
 * through executer and return plain strings. Assertions are then made outside the coroutine. The
 * chosen behaviour stays in force on the server until the next one is set.
 */
#include "link/Lien.hpp"

#include "ServeurTest.hpp"
#include "localization/LangueTemporaire.hpp"
#include "model/LectureJson.hpp"
#include "support/Executer.hpp"
#include "support/PortFerme.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

namespace causoir {
namespace {

using namespace std::chrono_literals;
using boost::asio::awaitable;
using essai::Accueil;
using essai::Comportement;
using essai::ServeurTest;

// Generous limits where the test is not about them, so that a loaded machine does not trip them;
// short ones where the test waits for them to run out.
constexpr DelaisLien delaisCourts{5s, 5s, 5s};
constexpr DelaisLien delaisBrefs{1s, 300ms, 300ms};

// What an opened link showed; the link itself cannot outlive the io_context it lived on.
struct Ouvert {
    std::string empreinte;
    std::string nonce;
};

// Opens a link, copies out its fingerprint and nonce and cancels it, all within one run of
// executer. Without a fingerprint, whatever certificate the server shows is accepted; with one, it
// must match.
Resultat<Ouvert> ouvrir(std::string adresse, std::optional<std::string> empreinte = std::nullopt,
                        DelaisLien delais = delaisCourts) {
    return executer([&]() -> awaitable<Resultat<Ouvert>> {
        auto lien = co_await Lien::ouvrir(adresse, empreinte, delais);
        if (!lien)
            co_return lien.erreur();
        (*lien)->annuler();
        // The strings are copied into the result because the link is destroyed when the coroutine
        // ends.
        co_return Ouvert{(*lien)->empreinte(), (*lien)->nonce()};
    });
}

// French is set for each test because the expected errors are French texts. A test may nest
// another LangueTemporaire, whose end brings French back.
class LienTest : public ::testing::Test {
protected:
    LangueTemporaire francais{"fr"};
    ServeurTest serveur{{}};

    // Sets how the server greets later connections. The size comes second in the behaviour but
    // last among these parameters, so that most callers can omit it.
    void accueil(Accueil a, std::vector<std::string> morceaux = {}, std::size_t taille = 0) {
        serveur.definirComportement({a, taille, std::move(morceaux)});
    }
};

TEST_F(LienTest, EnregistreOuVerifieLEmpreinte) {
    const auto sansEpingle = ouvrir(serveur.adresse());
    ASSERT_TRUE(sansEpingle) << sansEpingle.erreur().texte;
    EXPECT_EQ(sansEpingle->empreinte, serveur.empreinte());
    EXPECT_EQ(sansEpingle->empreinte.size(), 64u);
    EXPECT_EQ(sansEpingle->nonce.size(), 32u);

    EXPECT_TRUE(ouvrir(serveur.adresse(), serveur.empreinte()));

    // This fingerprint has the right length of 64, so the refusal comes from the mismatch and not
    // from a malformed value.
    const auto autre = ouvrir(serveur.adresse(), std::string(64, 'a'));
    ASSERT_FALSE(autre);
    // The whole error is compared, including the flag that is true here and that errors built from
    // a text alone leave at its default.
    EXPECT_EQ(autre.erreur(),
              (ErreurLien{"le certificat du serveur a changé : connexion refusée. S'il a été "
                          "réinstallé, jumelle de nouveau.",
                          true, false}));
}

TEST_F(LienTest, EchecsAvantLeSalut) {
    // Nothing listens on this port, so the system refuses the connection at once and the normal
    // delays are never used up.
    const auto sansEcoute = "127.0.0.1:" + std::to_string(portFerme());
    EXPECT_EQ(ouvrir(sansEcoute).erreur(), ErreurLien{"serveur injoignable : connexion refusée"});
    {
        // The inner choice ends with the block; the French texts expected further down depend on
        // that.
        LangueTemporaire anglais{"en"};
        EXPECT_EQ(ouvrir(sansEcoute).erreur(),
                  ErreurLien{"server unreachable : connection refused"});
    }

    accueil(Accueil::tlsBloque);
    EXPECT_EQ(ouvrir(serveur.adresse(), std::nullopt, delaisBrefs).erreur(),
              ErreurLien{"serveur injoignable : délai dépassé"});

    accueil(Accueil::fermeture);
    const auto ferme = ouvrir(serveur.adresse());
    ASSERT_FALSE(ferme);
    // Only the prefix is compared, since the rest describes how the lower layers saw the
    // connection close.
    EXPECT_TRUE(ferme.erreur().texte.starts_with("serveur injoignable : ")) << ferme.erreur().texte;

    // An address that cannot be parsed gives its own error, without the prefix for an unreachable
    // server.
    EXPECT_EQ(ouvrir("").erreur(), ErreurLien{"adresse vide"});
}

TEST_F(LienTest, SalutAbsentFauxOuIncomplet) {
    accueil(Accueil::sansSalut);
    const auto muet = ouvrir(serveur.adresse(), std::nullopt, delaisBrefs);
    ASSERT_FALSE(muet);
    EXPECT_TRUE(muet.erreur().texte.starts_with("serveur injoignable : ")) << muet.erreur().texte;

    accueil(Accueil::salutFaux);
    EXPECT_EQ(ouvrir(serveur.adresse()).erreur(), ErreurLien{"ce n'est pas un serveur Causoir"});

    // An array is valid JSON but not an object, so it is reported as an unexpected answer, unlike
    // the false greeting above, which means the server is not the right kind.
    accueil(Accueil::octetsBruts, {"[1,2]\n"});
    EXPECT_EQ(ouvrir(serveur.adresse()).erreur(),
              ErreurLien{"serveur injoignable : réponse inattendue du serveur"});

    // The nonce is optional at this level: the link opens and gives an empty string.
    accueil(Accueil::octetsBruts, {"{\"causoir\":\"serveur\"}\n"});
    const auto sansNonce = ouvrir(serveur.adresse());
    ASSERT_TRUE(sansNonce);
    EXPECT_EQ(sansNonce->nonce, "");

    accueil(Accueil::octetsBruts, {R"({"causoir":"serveur","nonce":"coupe \ud83d"})"
                                   "\n"});
    const auto coupe = ouvrir(serveur.adresse());
    ASSERT_TRUE(coupe);
    EXPECT_EQ(coupe->nonce, "coupe \xEF\xBF\xBD");
}

TEST_F(LienTest, TramesDecoupeesOuGroupees) {
    // The greeting is spread over three pieces, and the third also carries two complete frames.
    // Bytes received after the greeting must therefore be kept for the reads that follow.
    accueil(Accueil::octetsBruts, {"{\"causoir\":", "\"serveur\",\"nonce\"",
                                   ":\"n\"}\n{\"un\":1}\n{\"deux\":2}\r\n", "\n[3]\n"});
    const auto suite = executer([&]() -> awaitable<std::vector<std::string>> {
        std::vector<std::string> lu;
        auto lien = co_await Lien::ouvrir(serveur.adresse(), std::nullopt, delaisCourts);
        if (!lien)
            co_return lu;
        lu.push_back((*lien)->nonce());
        for (int i = 0; i < 2; ++i) {
            // Serializing the parsed object again drops the carriage return that ended the second
            // frame, hence "{\"deux\":2}" in the expected list.
            auto objet = co_await (*lien)->lireObjet();
            lu.push_back(objet ? enJSON(*objet) : objet.erreur().texte);
        }
        // A line read has three outcomes: an error, no value, or a string that may be empty. The
        // guillemets show that an empty line is a real string and not the end of the stream.
        auto vide = co_await (*lien)->lireLigne();
        lu.push_back(vide && *vide ? "«" + **vide + "»" : "?");
        auto tableau = co_await (*lien)->lireObjet();
        lu.push_back(tableau ? "objet" : tableau.erreur().texte);
        (*lien)->annuler();
        // After annuler a read must complete with an error.
        auto apres = co_await (*lien)->lireLigne();
        lu.push_back(apres ? "lu" : "échec");
        co_return lu;
    });
    EXPECT_EQ(suite, (std::vector<std::string>{"n", "{\"un\":1}", "{\"deux\":2}", "«»",
                                               "réponse inattendue du serveur", "échec"}));
}

TEST_F(LienTest, TrameALaLimiteEtAuDela) {
    const std::string salut = "{\"causoir\":\"serveur\"}\n";
    // Spaces are enough because lireLigne does not parse the frame, so only its length counts.
    const std::string limite(LecteurTrames::tailleMax, ' ');
    const auto lire = [&] {
        return executer([&]() -> awaitable<std::string> {
            auto lien = co_await Lien::ouvrir(serveur.adresse(), std::nullopt, delaisCourts);
            if (!lien)
                co_return lien.erreur().texte;
            auto ligne = co_await (*lien)->lireLigne();
            (*lien)->annuler();
            if (!ligne)
                co_return ligne.erreur().texte;
            co_return *ligne ? std::to_string((*ligne)->size()) : "fin";
        });
    };
    // The newline is not part of the length, so a frame of exactly tailleMax bytes is accepted.
    accueil(Accueil::octetsBruts, {salut, limite + "\n"});
    EXPECT_EQ(lire(), std::to_string(LecteurTrames::tailleMax));
    // One byte more with no newline must already be refused: the reader cannot wait for the end of
    // a frame that is too long.
    accueil(Accueil::octetsBruts, {salut, limite + " "});
    EXPECT_EQ(lire(), "trame trop longue");
}

TEST_F(LienTest, FinDuFluxApresUneTrame) {
    accueil(Accueil::octetsBruts, {"{\"causoir\":\"serveur\"}\n{\"x\":1}\n{\"partiel\""});
    const auto suite = executer([&]() -> awaitable<std::vector<std::string>> {
        std::vector<std::string> lu;
        auto lien = co_await Lien::ouvrir(serveur.adresse(), std::nullopt, delaisCourts);
        if (!lien)
            co_return lu;
        auto premiere = co_await (*lien)->lireObjet();
        lu.push_back(premiere ? enJSON(*premiere) : premiere.erreur().texte);
        // The cut comes after the first frame has been read, so that frame does not race with the
        // closing, and the unfinished one is what remains.
        serveur.couperConnexions();
        auto fin = co_await (*lien)->lireObjet();
        lu.push_back(fin ? "objet" : fin.erreur().texte);
        co_return lu;
    });
    // Two entries show that the link opened and that the read after the cut returned; the text of
    // the second is not compared.
    ASSERT_EQ(suite.size(), 2u);
    EXPECT_EQ(suite[0], "{\"x\":1}");
}

TEST_F(LienTest, MinuterieDesarmeeLaisseLeLienOuvert) {
    serveur.definirComportement({.muet = true});
    const auto issue = executer([&]() -> awaitable<std::string> {
        auto lien = co_await Lien::ouvrir(serveur.adresse(), std::nullopt, delaisCourts);
        if (!lien)
            co_return lien.erreur().texte;
        // minuterie returns the function that disarms it, which is called here before the 50 ms
        // are over.
        auto desarmer = (*lien)->minuterie(50ms);
        desarmer();
        // The wait is three times the disarmed delay, so that timer would have expired during it
        // had it still been armed.
        boost::asio::steady_timer attente(co_await boost::asio::this_coro::executor, 150ms);
        co_await attente.async_wait(boost::asio::use_awaitable);
        (*lien)->envoyer("{\"ping\":1}");
        // This disarming function is kept but not called, so the timer can expire during the read
        // that follows.
        auto coupe = (*lien)->minuterie(50ms);
        auto lu = co_await (*lien)->lireLigne();
        co_return lu ? "ouvert jusqu'à la fin" : "annulé par la minuterie";
    });
    EXPECT_EQ(issue, "annulé par la minuterie");
}

TEST_F(LienTest, TextesEnAnglais) {
    LangueTemporaire anglais("en");
    accueil(Accueil::salutFaux);
    EXPECT_EQ(ouvrir(serveur.adresse()).erreur().texte, "this is not a Causoir server");
    accueil(Accueil::tlsBloque);
    EXPECT_EQ(ouvrir(serveur.adresse(), std::nullopt, delaisBrefs).erreur().texte,
              "server unreachable : timed out");
    // The server must be put back to its normal greeting, or the blocked one set above would time
    // out before any certificate was compared.
    accueil(Accueil::normal);
    EXPECT_EQ(ouvrir(serveur.adresse(), std::string(64, '0')).erreur().texte,
              "the server's certificate has changed: connection refused. If it was "
              "reinstalled, pair again.");
}

} // namespace
} // namespace causoir
