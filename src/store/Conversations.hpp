#pragma once

#include "model/Conv.hpp"
#include "model/Service.hpp"
#include "store/ChampCles.hpp"
#include "store/Notificateur.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace causoir {

// The store's part that holds each service's list of conversations, as the observed table
// `champ()` keyed by conversation identifier, with an index that finds one conversation
// without walking its list. Every change of the lists goes through it, so the index cannot
// fall behind. Main thread only, like the store.
class Conversations {
public:
    using Table = std::unordered_map<Service, std::vector<Conv>>;

    // Where one held conversation sits: its service's list, and its number there, which grows
    // along the list and stays while the conversation keeps its place among the others.
    struct Place {
        Service service = Service::google;
        std::uint64_t numero = 0;
        bool operator==(const Place&) const = default;
        // Sorts as the store holds them: services in declared order, then list order.
        static bool avant(const Place& a, const Place& b);
    };

    explicit Conversations(Regroupement& regroupement);

    const ChampCles<Table>& champ() const { return table_; }
    // The held conversation of that identifier in that service's list, or none; the first one
    // when the list repeats it. Valid until the next change of the lists.
    const Conv* trouver(Service service, std::string_view id) const;
    // Every place held under that identifier: services in declared order, then list order.
    std::vector<Place> places(std::string_view id) const;
    // The numbers of a service's list, position by position; empty when it has none.
    std::span<const std::uint64_t> numeros(Service service) const;
    // The conversation at a held place.
    const Conv& conv(const Place& place) const;
    // The conversation at that place, or none when the place is not held (any more). Valid
    // until the next change of the lists.
    const Conv* trouver(const Place& place) const;

    // A service's list becomes `liste`; every key may have changed when it differs. Along the
    // new list, a conversation it held keeps its number when that is above the number before
    // it; otherwise, and when new, it takes a number after all others.
    void remplacerListe(Service service, std::vector<Conv> liste);
    // The conversation leaves its service's list and, unless archived, joins it again at the
    // end; the list exists afterwards.
    void placer(Service service, Conv conv);
    // The conversation of that identifier leaves its service's list.
    void retirer(Service service, const std::string& id);
    // The service's list goes, with every conversation in it.
    void retirerService(Service service);
    void vider();
    // Changes the held conversation in place (never its identifier); whether it changed
    // anything.
    bool modifier(Service service, const std::string& id,
                  const std::function<bool(Conv&)>& changer);

private:
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view cle) const noexcept {
            return std::hash<std::string_view>{}(cle);
        }
    };
    // One service's list beside the table: a number per conversation, growing along the list,
    // so that a position is found by binary search and an erase renumbers nothing.
    struct Index {
        std::unordered_map<std::string, std::uint64_t, Hachage, std::equal_to<>> numeros;
        std::vector<std::uint64_t> enOrdre; // the numbers of the list's positions
        // Positions whose identifier an earlier position holds too: while there are none,
        // `numeros` holds every place.
        std::size_t repetes = 0;
    };

    std::optional<std::size_t> position(Service service, std::string_view id) const;
    // Numbers the list `nouvelle` that replaces `ancienne`.
    void indexer(Service service, const std::vector<Conv>& ancienne,
                 const std::vector<Conv>& nouvelle);
    // Removes the conversation at `position`, the first of its identifier, from the list and
    // from its index.
    static void oter(std::vector<Conv>& liste, Index& index, std::size_t position);

    // Notes whether the list of `service` holds `id`, when `service` is not the identifier's
    // own.
    void noterAilleurs(Service service, std::string_view id, bool tenu);

    ChampCles<Table> table_;
    std::unordered_map<Service, Index> index_;
    // The identifiers held by lists other than their own service's (one bit per service): so
    // rare that finding every place of an identifier looks in its own service's list alone.
    std::unordered_map<std::string, std::uint16_t, Hachage, std::equal_to<>> ailleurs_;
    std::uint64_t prochain_ = 0;
};

} // namespace causoir
