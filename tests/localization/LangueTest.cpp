/*
 * Checks how Langue turns a stored choice and the system's preferred languages into the display
 * language, and how it tells observers of a change. The preferred languages come from a function
 * supplied by the caller, and an explicit "fr" or "en" takes precedence over them.
 */
#include "localization/Langue.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace causoir {
namespace {

TEST(Langue, ChoixLuNeGardeQueLesTroisChoix) {
    // The match is exact: another case or a surrounding space falls back to "auto", as a missing
    // value does.
    const std::vector<std::pair<std::optional<std::string_view>, std::string>> cas{
        {std::nullopt, "auto"}, {"auto", "auto"}, {"fr", "fr"},    {"en", "en"},   {"de", "auto"},
        {"", "auto"},           {"FR", "auto"},   {" fr", "auto"}, {"en ", "auto"}};
    for (const auto& [stocke, attendu] : cas)
        EXPECT_EQ(Langue::choixLu(stocke), attendu) << (stocke ? *stocke : "(rien)");
}

TEST(Langue, LangueAffichageSuitLeChoixPuisLaPremiereLanguePreferee) {
    struct Cas {
        std::string choix;
        std::vector<std::string> preferees;
        std::string attendu;
    };
    // Only the first preferred language counts, so {"en-US", "fr"} gives English. "fr" and "fr-CA"
    // are French but "FR" is not, and an unknown choice behaves like "auto".
    const std::vector<Cas> cas{
        {"fr", {"en-US"}, "fr"},
        {"en", {"fr-CA"}, "en"},
        {"auto", {"fr-CA", "en"}, "fr"},
        {"auto", {"fr"}, "fr"},
        {"auto", {"en-US", "fr"}, "en"},
        {"auto", {"FR"}, "en"},
        {"auto", {}, "en"},
        {"auto", {""}, "en"},
        {"nimporte", {"fr-FR"}, "fr"},
        {"nimporte", {"de"}, "en"},
    };
    for (const auto& [choix, preferees, attendu] : cas) {
        Langue langue(choix);
        langue.definirLanguesPreferees([preferees] { return preferees; });
        EXPECT_EQ(langue.langueAffichage(), attendu) << choix << " " << preferees.size();
    }
}

TEST(Langue, SansFournisseurLaListeEstVide) {
    // Without a supplied function the choice is "auto" and the list is empty, which leads to
    // English.
    EXPECT_EQ(Langue().langueAffichage(), "en");
    EXPECT_EQ(Langue().choix(), "auto");
}

TEST(Langue, LesLanguesPrefereesSontReluesAChaqueFois) {
    Langue langue;
    std::vector<std::string> systeme{"fr-CA"};
    // The capture is by reference so that the assignment below is visible to the next call; a
    // remembered list would still answer "fr".
    langue.definirLanguesPreferees([&systeme] { return systeme; });
    EXPECT_EQ(langue.langueAffichage(), "fr");
    systeme = {"en-GB"};
    EXPECT_EQ(langue.langueAffichage(), "en");
}

TEST(Langue, SeulUnChangementPrevientLesObservateurs) {
    Langue langue("fr");
    int appels = 0;
    std::string vuDansLeRappel;
    const int ticket = langue.observer([&] {
        ++appels;
        vuDansLeRappel = langue.choix(); // must not deadlock: observers run unlocked
    });

    // Setting the choice already in force must not call the observers.
    langue.definirChoix("fr");
    EXPECT_EQ(appels, 0);
    langue.definirChoix("en");
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(vuDansLeRappel, "en");

    langue.oublierObservateur(ticket);
    // A ticket that was never given out is ignored.
    langue.oublierObservateur(ticket + 100);
    langue.definirChoix("auto");
    // The choice did change to "auto", so a count still at 1 shows that the forgotten observer was
    // not called.
    EXPECT_EQ(appels, 1);
    EXPECT_EQ(langue.choix(), "auto");
}

} // namespace
} // namespace causoir
