#pragma once

#include "model/Msg.hpp"
#include "store/Etendue.hpp"

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace causoir {

// One conversation's thread: its messages in the order they show, indexed by identifier and by
// the client's own identifier, so that finding a message and editing either end cost what the
// edit touches rather than the length of the thread. A plain value compared message by message;
// one thread is used on one thread of execution at a time.
class Fil {
public:
    using const_iterator = std::deque<Msg>::const_iterator;
    using const_reverse_iterator = std::deque<Msg>::const_reverse_iterator;

    Fil() = default;
    Fil(std::initializer_list<Msg> messages);
    explicit Fil(std::vector<Msg> messages);

    std::size_t size() const { return messages_.size(); }
    bool empty() const { return messages_.empty(); }
    const Msg& operator[](std::size_t position) const { return messages_[position]; }
    const Msg& at(std::size_t position) const { return messages_.at(position); }
    const Msg& front() const { return messages_.front(); }
    const Msg& back() const { return messages_.back(); }
    const_iterator begin() const { return messages_.begin(); }
    const_iterator end() const { return messages_.end(); }
    const_reverse_iterator rbegin() const { return messages_.rbegin(); }
    const_reverse_iterator rend() const { return messages_.rend(); }

    bool operator==(const Fil& autre) const { return messages_ == autre.messages_; }

    // The position of the first message of that identifier, or none.
    std::optional<std::size_t> position(std::string_view id) const;
    // The position of the first message of that client identifier, or none; an empty one
    // finds nothing.
    std::optional<std::size_t> positionTmp(std::string_view tmpId) const;

    // Whether the thread is in thread order: the confirmed messages by ascending time, then the
    // pending ones.
    bool enOrdre() const { return desordres_ == 0; }
    // How many messages come before the first pending one.
    std::size_t confirmes() const;

    // Positions [debut, fin) become `nouveaux`; costs their number plus the shorter of the
    // parts before and after.
    void remplacer(std::size_t debut, std::size_t fin, std::vector<Msg> nouveaux);
    void ajouter(Msg message);
    // Where the thread changed since the last call (every edit counts, even one that put back
    // equal messages), and starts anew; none when it was not edited.
    std::optional<Etendue> prendreEtendue() { return std::exchange(etendue_, std::nullopt); }

private:
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view cle) const noexcept {
            return std::hash<std::string_view>{}(cle);
        }
    };
    // Identifier to rank; a message's position is its rank minus `base_`, so that what comes
    // before or after an edit keeps its rank and only one side is renumbered. Open addressing:
    // every message of an older page is looked up and missed first, and a miss in a long thread
    // then reads one group of slots rather than a chain of nodes scattered over the heap.
    using Index = boost::unordered_flat_map<std::string, std::int64_t, Hachage, std::equal_to<>>;

    std::int64_t rang(std::size_t position) const {
        return base_ + static_cast<std::int64_t>(position);
    }
    void indexer(std::size_t position);
    void desindexer(std::size_t position);
    void decaler(std::size_t position, std::int64_t ecart);
    void reindexer();
    // Pairs of neighbours out of thread order among (i, i + 1) for i in [debut, fin).
    std::size_t desordresEntre(std::size_t debut, std::size_t fin) const;

    std::deque<Msg> messages_;
    Index ids_;
    Index tmpIds_;
    std::int64_t base_ = 0;
    std::size_t desordres_ = 0;
    // Two messages share an identifier or a client identifier: the indexes then cannot tell
    // the first one, and lookups walk the thread until an edit removes the repeat.
    bool doublons_ = false;
    std::optional<Etendue> etendue_;
};

} // namespace causoir
