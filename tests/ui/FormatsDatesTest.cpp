/*
 * Checks the exact French and English text that the date formatters give for chosen instants, and
 * the locale they display in. Each instant comes from `a`, which turns a wall-clock time in a zone
 * into milliseconds, and the present is passed in as a `Reperes`, so the expected strings can be
 * fixed. `verifier` runs a table of cases through one formatter in both languages. Tests that need
 * another zone or a system language call the formatters directly.
 */
#include "ui/formats/FormatsDates.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unicode/calendar.h>
#include <unicode/timezone.h>
#include <vector>

namespace causoir {
namespace {

// Must stay above `mardi`, whose initialiser reads it: these globals are initialised in the order
// they are written.
const std::string toronto = "America/Toronto";

// Milliseconds since the epoch of a wall-clock time in the zone.
std::int64_t a(int annee, int mois, int jour, int heure, int minute,
               const std::string& fuseau = toronto) {
    UErrorCode statut = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendrier(icu::Calendar::createInstance(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(fuseau)), statut));
    // A new calendar holds the current instant; without clearing it, its seconds and milliseconds
    // would leak into the result. ICU counts months from 0, so March, given as 3, is set as 2.
    calendrier->clear();
    calendrier->set(annee, mois - 1, jour, heure, minute);
    const auto date = calendrier->getTime(statut);
    EXPECT_FALSE(U_FAILURE(statut));
    return std::int64_t(date);
}

std::unique_ptr<Langue> langue(std::string choix, std::vector<std::string> preferees = {}) {
    auto resultat = std::make_unique<Langue>(std::move(choix));
    // The lambda keeps its own copy of the list, so it stays valid after this function returns.
    resultat->definirLanguesPreferees([preferees] { return preferees; });
    return resultat;
}

// A Tuesday afternoon, in a week without a change of summer time.
const Reperes mardi{a(2024, 3, 5, 14, 0), toronto};

struct Cas {
    const char* quoi;
    std::int64_t temps;
    std::string francais;
    std::string anglais;
};

void verifier(const std::vector<Cas>& cas, const Reperes& reperes,
              std::string (*formater)(std::int64_t, const Langue&, const Reperes&)) {
    const auto fr = langue("fr");
    const auto en = langue("en");
    for (const auto& [quoi, temps, francais, anglais] : cas) {
        EXPECT_EQ(formater(temps, *fr, reperes), francais) << quoi;
        EXPECT_EQ(formater(temps, *en, reperes), anglais) << quoi;
    }
}

TEST(FormatsDates, LocaleAffichageSuitLaLangueAffichee) {
    EXPECT_EQ(localeAffichage(*langue("en", {"fr-FR"})), "en_CA");
    EXPECT_EQ(localeAffichage(*langue("fr", {"en-US"})), "fr_CA");
    // With "auto" the first preferred language decides: French in second place behind German still
    // gives English, as does an empty list.
    EXPECT_EQ(localeAffichage(*langue("auto", {"fr-FR", "en"})), "fr_CA");
    EXPECT_EQ(localeAffichage(*langue("auto", {"de-DE", "fr"})), "en_CA");
    EXPECT_EQ(localeAffichage(*langue("auto")), "en_CA");
}

// Seen from Tuesday 14:00, 28 February at 15:00 is 5 days 23 hours back and still shows its
// weekday, while 27 February at 13:00 is 7 days 1 hour back and shows a full date. A time of zero
// or less shows nothing.
TEST(FormatsDates, DateLigneSelonLaDistance) {
    verifier(
        {
            {"zéro", 0, "", ""},
            {"négatif", -5, "", ""},
            {"plus tôt aujourd'hui", a(2024, 3, 5, 9, 7), "09 h 07", "9:07\u202Fa.m."},
            {"minuit aujourd'hui", a(2024, 3, 5, 0, 0), "00 h 00", "12:00\u202Fa.m."},
            {"hier à 23 h 59", a(2024, 3, 4, 23, 59), "Hier", "Yesterday"},
            {"il y a trois jours", a(2024, 3, 2, 10, 0), "sam.", "Sat"},
            {"un peu moins de six jours", a(2024, 2, 28, 15, 0), "mer.", "Wed"},
            {"sept jours", a(2024, 2, 27, 13, 0), "2024-02-27", "2/27/24"},
            {"huit jours", a(2024, 2, 26, 10, 0), "2024-02-26", "2/26/24"},
            {"demain", a(2024, 3, 6, 10, 0), "mer.", "Wed"},
        },
        mardi, dateLigne);
}

TEST(FormatsDates, DeuxMinuitsEnMoinsDeQuaranteHuitHeuresFontUnJour) {
    // Sunday 23:00 to Tuesday 01:00: two days on the calendar, one whole day elapsed.
    const Reperes nuit{a(2024, 3, 5, 1, 0), toronto};
    // Only 26 hours separate the two, so counting elapsed days would give 1 and show "Hier".
    verifier({{"avant-hier soir", a(2024, 3, 3, 23, 0), "dim.", "Sun"}}, nuit, dateLigne);
}

TEST(FormatsDates, JourSeparateurEtHeureMessage) {
    verifier(
        {
            {"aujourd'hui", a(2024, 3, 5, 9, 7), "Aujourd'hui", "Today"},
            {"hier", a(2024, 3, 4, 0, 1), "Hier", "Yesterday"},
            {"avant-hier", a(2024, 3, 3, 23, 59), "dimanche 3 mars 2024", "Sunday, March 3, 2024"},
        },
        mardi, jourSeparateur);
    verifier({{"matin", a(2024, 3, 5, 9, 7), "09 h 07", "9:07\u202Fa.m."},
              {"il y a longtemps", a(2001, 1, 2, 21, 30), "21 h 30", "9:30\u202Fp.m."}},
             mardi, heureMessage);
}

TEST(FormatsDates, LeFuseauDecideDuJourEtDeLHeure) {
    // 04:30 UTC on Tuesday: still Monday evening in Toronto, already Tuesday morning in Paris.
    const auto instant = a(2024, 3, 5, 4, 30, "UTC");
    const auto fr = langue("fr");
    EXPECT_EQ(dateLigne(instant, *fr, mardi), "Hier");
    // `mardi.maintenant` is 20:00 in Paris, the same Tuesday as the instant there, hence a time
    // and not a day.
    EXPECT_EQ(dateLigne(instant, *fr, {mardi.maintenant, "Europe/Paris"}), "05 h 30");
    EXPECT_EQ(heureMessage(instant, *fr, mardi), "23 h 30");
}

TEST(FormatsDates, AnglaisSousUnSystemeFrancais) {
    const auto en = langue("en", {"fr-CA"});
    EXPECT_EQ(dateLigne(a(2024, 3, 2, 10, 0), *en, mardi), "Sat");
    EXPECT_EQ(jourSeparateur(a(2024, 3, 4, 12, 0), *en, mardi), "Yesterday");
    const auto automatique = langue("auto", {"fr-FR"});
    EXPECT_EQ(dateLigne(a(2024, 3, 4, 12, 0), *automatique, mardi), "Hier");
}

} // namespace
} // namespace causoir
