#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace causoir {

// Where a conversation list puts a conversation it shows: the pinned ones first in pin order,
// then the others from the most recent. Equal places keep the order the store holds them in.
// A plain value.
struct PlaceListe {
    static constexpr std::size_t nonEpinglee = std::numeric_limits<std::size_t>::max();

    std::size_t epingle = nonEpinglee; // the rank in the pins
    std::int64_t time = 0;

    bool epinglee() const { return epingle != nonEpinglee; }
    // Whether the list puts `a` before `b` whatever their order in the store.
    static bool avant(const PlaceListe& a, const PlaceListe& b) {
        if (a.epingle != b.epingle)
            return a.epingle < b.epingle;
        return !a.epinglee() && a.time > b.time;
    }
    bool operator==(const PlaceListe&) const = default;
};

} // namespace causoir
