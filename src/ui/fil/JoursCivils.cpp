/*
 * Turns a time into a local day number through one ICU calendar kept for the object's life; if
 * that calendar could not be built, every call answers none.
 */
#include "JoursCivils.hpp"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

namespace causoir {

JoursCivils::JoursCivils(const std::string& fuseau) {
    UErrorCode statut = U_ZERO_ERROR;
    icu::TimeZone* zone = fuseau.empty()
                              ? icu::TimeZone::createDefault()
                              : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(fuseau));
    // The calendar adopts the zone, also when it fails.
    calendrier_ = std::make_unique<icu::GregorianCalendar>(zone, statut);
    if (U_FAILURE(statut))
        calendrier_.reset();
}

// Defined here, where icu::Calendar is a complete type: the header only declares it, and the
// unique_ptr needs it whole to delete it.
JoursCivils::~JoursCivils() = default;

std::optional<std::int32_t> JoursCivils::jour(std::int64_t temps) {
    if (!calendrier_)
        return std::nullopt;
    UErrorCode statut = U_ZERO_ERROR;
    calendrier_->setTime(UDate(temps), statut);
    const std::int32_t julien = calendrier_->get(UCAL_JULIAN_DAY, statut);
    return U_SUCCESS(statut) ? std::optional(julien) : std::nullopt;
}

} // namespace causoir
