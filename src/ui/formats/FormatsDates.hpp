#pragma once

#include "localization/Langue.hpp"

#include <cstdint>
#include <string>

namespace causoir {

// What dates are judged against: the current time, and the time zone in which "today" and
// "yesterday" are counted and times are shown. The app takes the system's; tests fix both.
struct Reperes {
    std::int64_t maintenant; // milliseconds since the Unix epoch
    std::string fuseau;      // an IANA time zone identifier; empty: the system's

    // The system clock and the system's time zone, read now.
    static Reperes systeme();
};

// The locale of dates under a language choice: "fr_CA" or "en_CA", as the display language.
// Thread-safe, like everything below; none of them fails (ICU errors give the empty text).
std::string localeAffichage(const Langue& langue);

// A conversation's last activity in a list row: empty below 1, the time today, "Hier"
// (translated) yesterday, the abbreviated weekday up to six whole days away, the short date
// beyond.
std::string dateLigne(std::int64_t temps, const Langue& langue, const Reperes& reperes);

// The time under a message bubble, in the locale's short style.
std::string heureMessage(std::int64_t temps, const Langue& langue, const Reperes& reperes);

// The label above a day's first message: "Aujourd'hui", "Hier" (both translated) or the full
// date.
std::string jourSeparateur(std::int64_t temps, const Langue& langue, const Reperes& reperes);

} // namespace causoir
