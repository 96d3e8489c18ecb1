#pragma once

#include <utility>

// In-place changes of the store's maps and sets that say whether they changed anything, for
// Champ::modifier.
namespace causoir {

// table[cle] becomes valeur.
template <class Table, class Valeur>
bool placer(Table& table, const typename Table::key_type& cle, Valeur&& valeur) {
    const auto [position, insere] = table.try_emplace(cle, std::forward<Valeur>(valeur));
    if (insere)
        return true;
    if (position->second == valeur)
        return false;
    position->second = std::forward<Valeur>(valeur);
    return true;
}

// The key leaves the map or set.
template <class Table> bool retirer(Table& table, const typename Table::key_type& cle) {
    return table.erase(cle) > 0;
}

// The key joins the set.
template <class Ensemble> bool ajouter(Ensemble& ensemble, const typename Ensemble::key_type& cle) {
    return ensemble.insert(cle).second;
}

} // namespace causoir
