#pragma once

#include "model/Conv.hpp"
#include "model/Service.hpp"
#include "store/ChampCles.hpp"
#include "store/Notificateur.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

    explicit Conversations(Regroupement& regroupement);

    const ChampCles<Table>& champ() const { return table_; }
    // The held conversation of that identifier in that service's list, or none; the first one
    // when the list repeats it. Valid until the next change of the lists.
    const Conv* trouver(Service service, std::string_view id) const;

    // A service's list becomes `liste`; every key may have changed when it differs.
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
    };

    std::optional<std::size_t> position(Service service, std::string_view id) const;
    void indexer(Service service, const std::vector<Conv>& liste);
    // Removes the conversation at `position` from the list and from its index.
    static void oter(std::vector<Conv>& liste, Index& index, std::size_t position);

    ChampCles<Table> table_;
    std::unordered_map<Service, Index> index_;
    std::uint64_t prochain_ = 0;
};

} // namespace causoir
