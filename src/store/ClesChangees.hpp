#pragma once

#include "store/Etendue.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace causoir {

// What one store operation changed in a table: the keys whose entries changed, or "the whole
// table may have changed" (sign-out, a list replaced wholesale), after which an observer reads
// the table anew. A plain value; main thread only, like the store.
class ClesChangees {
public:
    // Whether the whole table may have changed; `cles` is then empty and means nothing.
    bool toutes() const { return toutes_; }
    // The keys whose entries were added, changed or removed, in no particular order.
    const auto& cles() const { return cles_; }
    // Whether the entry of `cle` may have changed.
    bool contient(std::string_view cle) const { return toutes_ || cles_.contains(cle); }
    // Whether nothing was noted.
    bool vide() const { return !toutes_ && cles_.empty(); }
    // For a table of sequences: where the entry of `cle` changed since the previous
    // notification, when every change of it told where; none when it may have changed as a
    // whole (added, removed, replaced).
    std::optional<Etendue> etendue(std::string_view cle) const {
        const auto trouvee = etendues_.find(cle);
        if (trouvee == etendues_.end())
            return std::nullopt;
        return trouvee->second;
    }

    void noter(std::string cle) {
        if (toutes_)
            return;
        if (const auto trouvee = etendues_.find(cle); trouvee != etendues_.end())
            etendues_.erase(trouvee);
        cles_.insert(std::move(cle));
    }
    void noter(std::string cle, const Etendue& etendue) {
        if (toutes_)
            return;
        if (!cles_.contains(cle)) {
            etendues_.emplace(cle, etendue);
            cles_.insert(std::move(cle));
        } else if (const auto trouvee = etendues_.find(cle); trouvee != etendues_.end()) {
            trouvee->second = trouvee->second.puis(etendue);
        }
    }
    void noterToutes() {
        toutes_ = true;
        cles_.clear();
        etendues_.clear();
    }

private:
    // Lets `contient` look a string_view up without making a string.
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view cle) const noexcept {
            return std::hash<std::string_view>{}(cle);
        }
    };

    std::unordered_set<std::string, Hachage, std::equal_to<>> cles_;
    std::unordered_map<std::string, Etendue, Hachage, std::equal_to<>> etendues_;
    bool toutes_ = false;
};

} // namespace causoir
