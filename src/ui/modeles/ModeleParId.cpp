#include "ModeleParId.hpp"

namespace causoir {

std::vector<std::string> clesUniques(const std::vector<std::string_view>& identifiants) {
    std::unordered_map<std::string_view, std::size_t> vus;
    vus.reserve(identifiants.size());
    std::vector<std::string> resultat;
    resultat.reserve(identifiants.size());
    for (const auto identifiant : identifiants) {
        const std::size_t rang = vus[identifiant]++;
        std::string cle(identifiant);
        // A separator no identifier holds keeps "a" seen twice apart from an identifier "a#1".
        if (rang > 0)
            cle.append(1, '\x1f').append(std::to_string(rang));
        resultat.push_back(std::move(cle));
    }
    return resultat;
}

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

void ModeleParId::toutesChangees(const QList<int>& roles) {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), roles);
}

} // namespace causoir
