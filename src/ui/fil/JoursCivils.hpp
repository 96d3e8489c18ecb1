#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
U_NAMESPACE_END

namespace causoir {

// The calendar days on which times fall in one time zone, to tell whether two messages were
// sent on the same day. One calendar serves every call: build one per pass over a thread.
// Not thread-safe.
class JoursCivils {
public:
    // `fuseau` is an IANA time zone identifier; empty: the system's.
    explicit JoursCivils(const std::string& fuseau);
    ~JoursCivils();
    JoursCivils(const JoursCivils&) = delete;
    JoursCivils& operator=(const JoursCivils&) = delete;

    // The Julian day number of the time's local date (milliseconds since the epoch); none when
    // the calendar cannot tell.
    std::optional<std::int32_t> jour(std::int64_t temps);

private:
    std::unique_ptr<icu::Calendar> calendrier_;
};

} // namespace causoir
