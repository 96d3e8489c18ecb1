/*
 * Writes times as short texts in a French or English Canadian locale, through ICU. Each call that
 * formats builds a `Contexte`, which fixes the locale, the zone and the present moment;
 * `dateLigne` and `jourSeparateur` then choose a wording by comparing calendar days. The
 * formatters are clones of models cached per thread. ICU failures travel as null pointers or empty
 * optionals: a text that cannot be formatted comes out empty, and a day that cannot be told counts
 * as neither today nor yesterday.
 */
#include "FormatsDates.hpp"

#include "localization/Traduction.hpp"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unordered_map>

namespace causoir {

namespace {

using Formateur = std::unique_ptr<icu::DateFormat>;

// Building a formatter reads the locale's data (a skeleton even runs the pattern generator),
// and every row of a list formats a date: each kind is built once per locale and thread, then
// cloned.
Formateur copie(const icu::Locale& locale, std::string_view genre,
                const std::function<Formateur()>& fabriquer) {
    // One cache per thread, so no lock is needed: a formatter changes its own state while it
    // formats and cannot be shared freely.
    thread_local std::unordered_map<std::string, Formateur> modeles;
    // The key joins locale and kind, as in "fr_CA|heure". A build that failed leaves a null entry,
    // so the next call tries again.
    auto& modele = modeles[std::string(locale.getName()) + '|' + std::string(genre)];
    if (!modele)
        modele = fabriquer();
    // A clone, because `formater` sets a time zone on what it receives and the model must stay as
    // built.
    return modele ? Formateur(modele->clone()) : nullptr;
}

// Fixed per call, so that one text never mixes two times or two zones.
struct Contexte {
    icu::Locale locale;
    std::unique_ptr<icu::TimeZone> fuseau;
    UDate maintenant;

    Contexte(const Langue& langue, const Reperes& reperes)
        : locale(localeAffichage(langue).c_str())
        , fuseau(reperes.fuseau.empty()
                     ? icu::TimeZone::createDefault()
                     : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(reperes.fuseau)))
        , maintenant(UDate(reperes.maintenant)) {}

    std::unique_ptr<icu::Calendar> calendrier(UDate date) const {
        UErrorCode statut = U_ZERO_ERROR;
        // The calendar takes ownership of the zone it is given, hence the clone: the context keeps
        // its own for later calls.
        std::unique_ptr<icu::Calendar> calendrier(
            icu::Calendar::createInstance(fuseau->clone(), locale, statut));
        if (U_FAILURE(statut))
            return nullptr;
        calendrier->setTime(date, statut);
        return U_SUCCESS(statut) ? std::move(calendrier) : nullptr;
    }

    // The calendar day `decalage` days after the date's: era, year and day of the year.
    std::optional<std::array<int, 3>> jour(UDate date, int decalage = 0) const {
        auto calendrierDate = calendrier(date);
        if (!calendrierDate)
            return std::nullopt;
        UErrorCode statut = U_ZERO_ERROR;
        // Moves by calendar days, not by 24 hours, so it holds across clock changes and year ends:
        // -1 from 1 January gives 31 December of the year before. ICU calls do nothing once the
        // status has failed, so one check at the end is enough.
        calendrierDate->add(UCAL_DATE, decalage, statut);
        const std::array cle{calendrierDate->get(UCAL_ERA, statut),
                             calendrierDate->get(UCAL_YEAR, statut),
                             calendrierDate->get(UCAL_DAY_OF_YEAR, statut)};
        return U_SUCCESS(statut) ? std::optional(cle) : std::nullopt;
    }

    // Whether the date falls on the day `decalage` days from today.
    bool memeJour(UDate date, int decalage) const {
        // The reference must exist before the comparison: two empty optionals compare equal, and a
        // double failure would pass for the same day.
        const auto reference = jour(maintenant, decalage);
        return reference && reference == jour(date);
    }

    // Whole days from the date to now (negative for a future date), as the calendar counts
    // them: less than 48 hours may be one day even across two midnights.
    std::optional<int> joursJusqua(UDate date) const {
        auto calendrierDate = calendrier(date);
        if (!calendrierDate)
            return std::nullopt;
        UErrorCode statut = U_ZERO_ERROR;
        // `fieldDifference` also advances the calendar it is called on, which is harmless here as
        // this one serves a single call.
        const int jours = calendrierDate->fieldDifference(maintenant, UCAL_DATE, statut);
        return U_SUCCESS(statut) ? std::optional(jours) : std::nullopt;
    }

    std::string formater(Formateur formateur, UDate date) const {
        if (!formateur)
            return {};
        // Set each time, since the cached model may have been built while another zone was in use.
        formateur->setTimeZone(*fuseau);
        icu::UnicodeString texte;
        formateur->format(date, texte);
        std::string resultat;
        return texte.toUTF8String(resultat);
    }

    Formateur styleHeure() const {
        return copie(locale, "heure", [&] {
            return Formateur(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
        });
    }

    Formateur styleDate() const {
        return copie(locale, "date", [&] {
            return Formateur(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
        });
    }

    Formateur squelette(const char* motif) const {
        return copie(locale, motif, [&] { return depuisSquelette(motif); });
    }

    Formateur depuisSquelette(const char* motif) const {
        UErrorCode statut = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generateur(
            icu::DateTimePatternGenerator::createInstance(locale, statut));
        if (U_FAILURE(statut))
            return nullptr;
        // The skeleton only names the wanted fields; the generator gives them the locale's order
        // and punctuation.
        const auto modele = generateur->getBestPattern(icu::UnicodeString(motif), statut);
        if (U_FAILURE(statut))
            return nullptr;
        auto formateur = std::make_unique<icu::SimpleDateFormat>(modele, locale, statut);
        return U_SUCCESS(statut) ? std::move(formateur) : nullptr;
    }
};

} // namespace

Reperes Reperes::systeme() {
    using namespace std::chrono;
    // The empty zone stands for the system's, which `Contexte` looks up.
    return {duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(), {}};
}

std::string localeAffichage(const Langue& langue) {
    return langue.langueAffichage() == Langue::francais ? "fr_CA" : "en_CA";
}

std::string dateLigne(std::int64_t temps, const Langue& langue, const Reperes& reperes) {
    if (temps < 1)
        return {};
    const Contexte contexte(langue, reperes);
    const auto date = UDate(temps);
    if (contexte.memeJour(date, 0))
        return contexte.formater(contexte.styleHeure(), date);
    // Judged by calendar day before any count of elapsed days: a message of 23:50 read at 00:10 is
    // yesterday's, though only 20 minutes old.
    if (contexte.memeJour(date, -1))
        return traduire("Hier", langue);
    const auto jours = contexte.joursJusqua(date);
    // Elapsed whole days decide here: 6 days and 23 hours back still gives the weekday, 7 days
    // gives the date. A failed count falls back to the date too.
    if (!jours || *jours > 6)
        return contexte.formater(contexte.styleDate(), date);
    return contexte.formater(contexte.squelette("EEE"), date);
}

std::string heureMessage(std::int64_t temps, const Langue& langue, const Reperes& reperes) {
    const Contexte contexte(langue, reperes);
    return contexte.formater(contexte.styleHeure(), UDate(temps));
}

std::string jourSeparateur(std::int64_t temps, const Langue& langue, const Reperes& reperes) {
    const Contexte contexte(langue, reperes);
    const auto date = UDate(temps);
    if (contexte.memeJour(date, 0))
        return traduire("Aujourd'hui", langue);
    if (contexte.memeJour(date, -1))
        return traduire("Hier", langue);
    return contexte.formater(contexte.squelette("EEEEdMMMMy"), date);
}

} // namespace causoir
