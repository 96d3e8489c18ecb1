#include "PlanSynchronisation.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace causoir {

std::vector<bool> rangsStables(const std::vector<std::size_t>& cibles) {
    // Patience sorting: the tail of the best run of each length, and each entry's predecessor.
    std::vector<std::size_t> queues;
    std::vector<std::size_t> precedent(cibles.size(), cibles.size());
    for (std::size_t rang = 0; rang < cibles.size(); ++rang) {
        const auto place = std::ranges::lower_bound(
            queues, cibles[rang], {}, [&cibles](std::size_t autre) { return cibles[autre]; });
        if (place != queues.begin())
            precedent[rang] = *std::prev(place);
        if (place == queues.end())
            queues.push_back(rang);
        else
            *place = rang;
    }
    std::vector<bool> stables(cibles.size(), false);
    for (std::size_t rang = queues.empty() ? cibles.size() : queues.back(); rang < cibles.size();
         rang = precedent[rang])
        stables[rang] = true;
    return stables;
}

PlanSynchronisation::PlanSynchronisation(const std::vector<std::string_view>& anciens,
                                         const std::vector<std::string_view>& nouveaux)
    : cibles(anciens.size(), aucune)
    , origines(nouveaux.size(), aucune)
    , stables(anciens.size(), false)
    , placesAnciennes(anciens.size())
    , placesNouvelles(nouveaux.size()) {
    // Each identifier's new ranks, chained in order, and the next one not yet taken.
    std::vector<std::size_t> suivante(nouveaux.size(), aucune);
    std::unordered_map<std::string_view, std::size_t> prochaine;
    prochaine.reserve(nouveaux.size());
    for (std::size_t rang = nouveaux.size(); rang-- > 0;) {
        const auto [entree, nouvelle] = prochaine.try_emplace(nouveaux[rang], rang);
        if (!nouvelle)
            suivante[rang] = std::exchange(entree->second, rang);
    }
    std::vector<std::size_t> gardees;
    std::vector<std::size_t> rangsGardes;
    for (std::size_t ancienne = 0; ancienne < anciens.size(); ++ancienne) {
        const auto entree = prochaine.find(anciens[ancienne]);
        if (entree == prochaine.end() || entree->second == aucune)
            continue;
        const std::size_t rang = std::exchange(entree->second, suivante[entree->second]);
        cibles[ancienne] = rang;
        origines[rang] = ancienne;
        gardees.push_back(ancienne);
        rangsGardes.push_back(rang);
    }
    const auto enOrdre = rangsStables(rangsGardes);
    for (std::size_t rang = 0; rang < gardees.size(); ++rang)
        stables[gardees[rang]] = enOrdre[rang];

    // The places: the new rows before the first stable one, then each former row, a stable one
    // followed by the new rows up to the next stable one.
    std::size_t rang = 0;
    const auto placerBloc = [&] {
        while (rang < nouveaux.size() && !(origines[rang] != aucune && stables[origines[rang]]))
            placesNouvelles[rang++] = nombrePlaces++;
    };
    placerBloc();
    for (std::size_t ancienne = 0; ancienne < anciens.size(); ++ancienne) {
        placesAnciennes[ancienne] = nombrePlaces++;
        if (!stables[ancienne])
            continue;
        placesNouvelles[cibles[ancienne]] = placesAnciennes[ancienne];
        rang = cibles[ancienne] + 1;
        placerBloc();
    }
}

} // namespace causoir
