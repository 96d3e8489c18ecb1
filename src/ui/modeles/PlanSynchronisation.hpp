#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace causoir {

// Which rows of a sequence to leave in place when reordering it: the longest increasing run of
// target positions. `cibles` holds distinct positions; the result flags each entry.
std::vector<bool> rangsStables(const std::vector<std::size_t>& cibles);

// How a list of rows, each named by an identifier, becomes another with few steps: which former
// rows go, which stay in place, which move, which new rows come in, and where each stands in
// between. Identifiers may repeat: the n-th row named "a" before is the n-th row named "a"
// after. Computed in O(n log n).
//
// Every row has a place in one fixed sequence of places: a former row its former place, a row of
// the new list its final place (the same place for a row that does not move). Removing, then
// moving in the order of the new list, then inserting, a row's rank is always the number of
// occupied places before its own.
struct PlanSynchronisation {
    static constexpr std::size_t aucune = std::numeric_limits<std::size_t>::max();

    PlanSynchronisation(const std::vector<std::string_view>& anciens,
                        const std::vector<std::string_view>& nouveaux);

    // Per former row: its rank in the new list, or aucune when it goes.
    std::vector<std::size_t> cibles;
    // Per rank of the new list: the former row it was, or aucune when it is new.
    std::vector<std::size_t> origines;
    // Per former row: it keeps its place (the others that stay are moved around it).
    std::vector<bool> stables;
    // Per former row, its place; per rank of the new list, its final place.
    std::vector<std::size_t> placesAnciennes;
    std::vector<std::size_t> placesNouvelles;
    std::size_t nombrePlaces = 0;

    // Whether the former row `ancienne` has to move.
    bool deplacee(std::size_t ancienne) const {
        return cibles[ancienne] != aucune && !stables[ancienne];
    }
};

} // namespace causoir
