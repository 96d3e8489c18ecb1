/*
 * Checks traduire, which looks up a French text and returns its English counterpart when the
 * display language is English, or the text itself otherwise. Most tests pass their own Langue and
 * so leave the app-wide one alone; the test of the default goes through LangueTemporaire. The last
 * test translates while another thread changes the choice.
 */
#include "localization/Traduction.hpp"

#include "localization/Langue.hpp"
#include "localization/LangueTemporaire.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace causoir {
namespace {

// Rows whose exact bytes are easy to get wrong: apostrophes, "…", emoji, the U+26A0 without a
// variation selector, spaces before ":" "?" ";", a French key that is also its English text.
TEST(Traduction, EnAnglaisLesLignesDelicatesSontExactes) {
    const Langue anglais("en");
    // Each French text is the lookup key, so a changed byte on that side loses the translation.
    // "Le serveur" becomes "Does the server" because it opens the question that "show this
    // verification code?" closes.
    const std::vector<std::pair<std::string, std::string>> cas{
        {"Réglages", "Settings"},
        {"Hier", "Yesterday"},
        {"Connexion…", "Connecting…"},
        {"Chargement des conversations…", "Loading conversations…"},
        {"Aujourd'hui", "Today"},
        {"ce n'est pas un serveur Causoir", "this is not a Causoir server"},
        {"affiche-t-il ce code de vérification ?", "show this verification code?"},
        {"Le serveur", "Does the server"},
        {"Jumelage annulé : les codes ne correspondaient pas.",
         "Pairing cancelled: the codes did not match."},
        {"le certificat du serveur a changé : connexion refusée. S'il a été réinstallé, jumelle de "
         "nouveau.",
         "the server's certificate has changed: connection refused. If it was reinstalled, pair "
         "again."},
        {"Cet appareil se débranchera du serveur Causoir. Tes services restent connectés sur le "
         "serveur ; pour revenir, il faudra jumeler de nouveau avec un nouveau code.",
         "This device will disconnect from the Causoir server. Your services stay connected on the "
         "server; to come back, you will need to pair again with a new code."},
        {"Image non reçue · Réessayer", "Image not received · Retry"},
        {"📎 Pièce jointe", "📎 Attachment"},
        {"📷 Photo", "📷 Photo"},
        {"Message", "Message"},
        {"OK", "OK"},
        {"🔐 Le numéro de sécurité de cette personne a changé",
         "🔐 This person's safety number has changed"},
        {"\u26A0 Un message n'a pas pu être déchiffré : vérifie dans Signal sur le téléphone",
         "\u26A0 A message couldn't be decrypted: check in Signal on the phone"},
        {"À propos", "About"},
        {"État", "Status"},
    };
    for (const auto& [francais, anglaisAttendu] : cas)
        EXPECT_EQ(traduire(francais, anglais), anglaisAttendu) << francais;
}

TEST(Traduction, SeulLeTexteEntierEtExactEstTraduit) {
    // A text without an exact entry comes back unchanged. These miss by a trailing space, a
    // lowercase letter, three dots in place of "…" or an added variation selector U+FE0F. The
    // joined text "serveur injoignable : délai dépassé" has no entry either: its parts have to be
    // translated before they are put together.
    const Langue anglais("en");
    for (const std::string texte :
         {"Réglages ", "réglages", "Connexion...", "Bonjour", "", "trame trop longue",
          "aléa indisponible", "serveur injoignable : délai dépassé",
          "\u26A0\uFE0F Un message n'a pas pu être déchiffré : vérifie dans Signal sur le "
          "téléphone"})
        EXPECT_EQ(traduire(texte, anglais), texte);
}

TEST(Traduction, EnFrancaisRienNeChange) {
    Langue francais("fr");
    // The preferred language is English on purpose: the explicit choice of French must win over
    // it.
    francais.definirLanguesPreferees([] { return std::vector<std::string>{"en-US"}; });
    EXPECT_EQ(traduire("Réglages", francais), "Réglages");

    Langue automatique("auto");
    // Here French comes from the preferred language alone, and the result must be the same as with
    // an explicit choice.
    automatique.definirLanguesPreferees([] { return std::vector<std::string>{"fr-CA"}; });
    EXPECT_EQ(traduire("Hier", automatique), "Hier");
}

TEST(Traduction, LaLangueParDefautEstCelleDeLApplication) {
    {
        // Called without a Langue, traduire uses the shared one, which this object changes. The
        // block ends the English setting before the French one is made.
        const LangueTemporaire anglais("auto", {"en-US"});
        EXPECT_EQ(traduire("Réglages"), "Settings");
    }
    const LangueTemporaire francais("auto", {"fr-FR"});
    EXPECT_EQ(traduire("Réglages"), "Réglages");
}

// A smoke check: translating while the choice flips gives one of the two texts, never garbage.
TEST(Traduction, DeuxFilsEnMemeTemps) {
    Langue langue("en");
    std::thread ecrivain([&langue] {
        // Even turns set French and odd ones English, so the choice changes on each of the 2,000
        // turns, the first one included.
        for (int i = 0; i < 2000; ++i)
            langue.definirChoix(i % 2 == 0 ? "fr" : "en");
    });
    for (int i = 0; i < 2000; ++i) {
        const auto texte = traduire("Hors ligne", langue);
        // Which choice is in force at this instant is unknown, so either complete text is
        // accepted.
        ASSERT_TRUE(texte == "Hors ligne" || texte == "Offline") << texte;
    }
    // The writer holds a reference to langue, so it must finish before langue is destroyed.
    ecrivain.join();
}

} // namespace
} // namespace causoir
