#pragma once

#include "store/ClesChangees.hpp"
#include "store/Depot.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace causoir {

// Where each conversation of the store's table sits in its service's list, with an order that
// sorts the held conversations as the store holds them (services in declared order, then list
// order). Kept up to date from the table's keyed changes at a cost in proportion to what
// changed: a list is read again only when a change moved something in it.
//
// Main thread only, like the store.
class IndexConvs {
public:
    struct Place {
        Service service = Service::google;
        std::size_t position = 0; // in the service's list
        std::uint64_t ordre = 0;  // grows along a service's list; kept while the list keeps it
        bool operator==(const Place&) const = default;
    };

    // Reads every list again; what keeps its place in its list keeps its order.
    void reconstruire(const Depot::TableConvs& table);
    // After a change of the keys `cles` (never "all"): the identifiers whose conversations may
    // have changed, taken or lost a place: those keys, and any other whose order changed.
    std::vector<std::string> suivre(const Depot::TableConvs& table, const ClesChangees& cles);

    // Every identifier held, with its places.
    const auto& parId() const { return places_; }
    // One per conversation held under that identifier; none when there is none.
    std::span<const Place> places(std::string_view id) const;
    static const Conv& conv(const Depot::TableConvs& table, const Place& place) {
        return table.at(place.service)[place.position];
    }
    // Sorts as the store holds them.
    static bool avant(const Place& a, const Place& b);

private:
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view cle) const noexcept {
            return std::hash<std::string_view>{}(cle);
        }
    };

    // Reads one service's list again; adds to `touches` the identifiers whose order changed.
    void relire(Service service, const Depot::TableConvs& table, std::vector<std::string>& touches);

    std::unordered_map<std::string, std::vector<Place>, Hachage, std::equal_to<>> places_;
    // Per service, the identifiers of its list in order, as last read.
    std::unordered_map<Service, std::vector<std::string>> listes_;
    std::uint64_t prochain_ = 0;
};

} // namespace causoir
