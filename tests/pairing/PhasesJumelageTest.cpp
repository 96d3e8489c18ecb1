/*
 * Runs the two pairing phases against a test server: the first takes an address and a code and
 * gives a Verification, the second takes that Verification and a device name and gives the
 * configuration. Tests hand the result of the first to the second, sometimes changing the code,
 * the server's behaviour or its certificate in between. They then check the returned value or
 * error, and often the devices the server has registered. Error texts are compared in French, the
 * language the fixture sets.
 */
#include "pairing/PhasesJumelage.hpp"

#include "ServeurTest.hpp"
#include "localization/LangueTemporaire.hpp"
#include "support/Executer.hpp"
#include "support/PortFerme.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

using namespace std::chrono_literals;
using essai::Comportement;
using essai::PreuveServeur;
using essai::ServeurTest;
using Jumelage::Verification;

const std::string codeServeur = "042917";

Resultat<Verification> premierePhase(std::string adresse, std::string code) {
    return executer([=] { return Jumelage::preparer(adresse, code); });
}

Resultat<ConfigServeur> secondePhase(Verification verification, std::string nom,
                                     std::chrono::steady_clock::duration attente = delaiReponse) {
    return executer([=] { return Jumelage::jumeler(verification, nom, {}, attente); });
}

std::string repeter(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i)
        texte += motif;
    return texte;
}

class PhasesJumelageTest : public ::testing::Test {
protected:
    PhasesJumelageTest() { serveur.etat().definirCodeJumelage(codeServeur); }

    // Phase 1 with the server's own code, which must succeed.
    Verification verifier() {
        // EXPECT is used because ASSERT cannot return from a function that gives a value. On
        // failure the caller goes on with an empty Verification.
        auto verification = premierePhase(serveur.adresse(), codeServeur);
        EXPECT_TRUE(verification) << verification.erreur().texte;
        return verification ? *verification : Verification{};
    }

    // Starts from a default Comportement, so nothing set by an earlier call lingers: leaving out
    // muet makes the server answer again.
    void repondre(PreuveServeur preuve, bool muet = false) {
        Comportement comportement;
        comportement.preuve = preuve;
        comportement.muet = muet;
        serveur.definirComportement(comportement);
    }

    // Declared before the server, so French is set before the server is built and until after it
    // is destroyed.
    LangueTemporaire francais{"fr"};
    ServeurTest serveur{{}};
};

TEST_F(PhasesJumelageTest, jumelage_de_bout_en_bout) {
    // Whitespace around the address and inside the code must be gone from the Verification, which
    // holds the bare address and "042917".
    const auto verification = premierePhase(" \n" + serveur.adresse() + "\t ", "042 917");
    ASSERT_TRUE(verification) << verification.erreur().texte;
    EXPECT_EQ(*verification,
              (Verification{serveur.adresse(), codeServeur, serveur.empreinte(),
                            Jumelage::codeDeVerification(codeServeur, serveur.empreinte())}));

    const auto config = secondePhase(*verification, "  Tablette de Léa \n");
    ASSERT_TRUE(config) << config.erreur().texte;
    EXPECT_EQ(config->adresse, serveur.adresse());
    EXPECT_EQ(config->empreinte, serveur.empreinte());
    EXPECT_EQ(config->nom, "Tablette de Léa");
    EXPECT_TRUE(serveur.etat().appareilConnu(config->jeton));
    EXPECT_EQ(serveur.etat().nombreAppareils(), 1u);
}

TEST_F(PhasesJumelageTest, codes_avec_espaces_ou_tirets_acceptes) {
    for (const std::string code : {"042917", "042-917", "0 4 2 9 1 7", "04-29-17"}) {
        const auto verification = premierePhase(serveur.adresse(), code);
        ASSERT_TRUE(verification) << code << ": " << verification.erreur().texte;
        EXPECT_EQ(verification->code, codeServeur) << code;
    }
}

// Nothing listens on the address: a connection attempt would fail with "serveur injoignable".
TEST_F(PhasesJumelageTest, code_refuse_avant_toute_connexion) {
    const auto adresse = "127.0.0.1:" + std::to_string(portFerme());
    // Five digits, seven digits, then six full-width digits that read 042917 but are not ASCII:
    // counting characters or accepting any Unicode digit would let the last one through.
    for (const std::string code : {"12345", "1234567", "\uff10\uff14\uff12\uff19\uff11\uff17"}) {
        const auto verification = premierePhase(adresse, code);
        ASSERT_FALSE(verification) << code;
        EXPECT_EQ(verification.erreur(), ErreurLien{"le code de jumelage a 6 chiffres"}) << code;
    }
    // The same address with a well-formed code does reach the connection step, which shows that
    // the refusals above came before it.
    const auto injoignable = premierePhase(adresse, codeServeur);
    ASSERT_FALSE(injoignable);
    EXPECT_TRUE(injoignable.erreur().texte.starts_with("serveur injoignable : "));
}

TEST_F(PhasesJumelageTest, nom_rogne_et_coupe_a_60_caracteres_tel_que_le_serveur_le_recoit) {
    const std::string accentue = "e\u0301"; // one user-perceived character, two code points
    // Length counts user-perceived characters: 80 accented letters (160 code points) are cut to
    // 60. In the second case 60 letters fill the limit, so the family emoji, one character made of
    // five code points, is dropped whole. A blank name becomes empty and pairing still succeeds.
    const std::pair<std::string, std::string> cas[] = {
        {" \t" + repeter(accentue, 80) + " ", repeter(accentue, 60)},
        {repeter("ab", 30) + "\U0001F468\u200D\U0001F469\u200D\U0001F467", repeter("ab", 30)},
        {"   \n ", ""},
    };
    for (const auto& [nom, recu] : cas) {
        const auto config = secondePhase(verifier(), nom);
        ASSERT_TRUE(config) << config.erreur().texte;
        EXPECT_EQ(config->nom, recu); // the test server answers with the name it registered
    }
}

TEST_F(PhasesJumelageTest, mauvais_code_refuse_par_le_serveur) {
    auto verification = verifier();
    // The first phase passed with the right code; swapping it here leaves the second phase to meet
    // the server's refusal.
    verification.code = "999999";
    const auto refus = secondePhase(verification, "Tablette");
    ASSERT_FALSE(refus);
    EXPECT_EQ(refus.erreur(), (ErreurLien{"code de jumelage invalide ou expiré", false, true}));

    // The same refusal is worded in the language in force when it happens, not the one in force
    // when the Verification was made.
    LangueTemporaire anglais{"en"};
    EXPECT_EQ(secondePhase(verification, "Tablette").erreur().texte,
              "invalid or expired pairing code");
    EXPECT_EQ(serveur.etat().nombreAppareils(), 0u);
}

TEST_F(PhasesJumelageTest, preuve_du_serveur_en_majuscules_acceptee_fausse_refusee) {
    repondre(PreuveServeur::majuscules);
    const auto majuscules = secondePhase(verifier(), "Tablette");
    ASSERT_TRUE(majuscules) << majuscules.erreur().texte;
    EXPECT_TRUE(serveur.etat().appareilConnu(majuscules->jeton));

    repondre(PreuveServeur::fausse);
    EXPECT_EQ(secondePhase(verifier(), "Tablette").erreur(),
              ErreurLien{"le serveur n'a pas prouvé qu'il connaissait le code"});
}

TEST_F(PhasesJumelageTest, certificat_change_entre_les_phases_refuse_avant_tout_envoi) {
    const auto verification = verifier();
    // The Verification still holds the fingerprint of the former certificate, so the second phase
    // must stop with the first flag set, where a refused code sets the second.
    serveur.renouvelerCertificat();
    const auto change = secondePhase(verification, "Tablette");
    ASSERT_FALSE(change);
    EXPECT_EQ(change.erreur(), (ErreurLien{"le certificat du serveur a changé : connexion refusée. "
                                           "S'il a été réinstallé, jumelle de nouveau.",
                                           true, false}));
    EXPECT_EQ(serveur.etat().nombreAppareils(), 0u);
}

TEST_F(PhasesJumelageTest, serveur_muet_coupe_par_la_minuterie) {
    // The proof is the right one, so silence is the only cause of failure. The 50 ms replace the
    // default delay, and neither error flag may be set: a timeout is no certificate change and no
    // refusal.
    repondre(PreuveServeur::juste, true);
    const auto muet = secondePhase(verifier(), "Tablette", 50ms);
    ASSERT_FALSE(muet);
    EXPECT_FALSE(muet.erreur().empreinte);
    EXPECT_FALSE(muet.erreur().refus);
    EXPECT_EQ(serveur.etat().nombreAppareils(), 0u);
}

} // namespace
} // namespace causoir
