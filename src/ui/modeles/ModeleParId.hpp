#pragma once

#include <QAbstractListModel>
#include <QList>
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace causoir {

// The keys of a sequence of rows: each row's identifier, made unique by its rank among the rows
// that share it, so that a repeated identifier from the server still names one row.
std::vector<std::string> clesUniques(const std::vector<std::string_view>& identifiants);

// Which rows of a sequence to leave in place when reordering it: the longest increasing run of
// target positions. `cibles` holds distinct positions; the result flags each entry.
std::vector<bool> rangsStables(const std::vector<std::size_t>& cibles);

// A list model whose rows are values identified by a text. Each new sequence of rows is applied
// with precise removals, moves, insertions and changes (never a reset), so that views keep their
// scroll position and their delegates.
//
// Main thread only, like every item model shown by QML.
class ModeleParId : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Makes `lignes`, the rows the model shows, equal to `nouvelles`, telling the views each
    // step. `identifiant` gives a row's identifier as a text view; rows are compared with ==.
    template <class Ligne, class Identifiant>
    void synchroniser(std::vector<Ligne>& lignes, std::vector<Ligne> nouvelles,
                      Identifiant identifiant);

    // Tells the views that the given roles of every row changed (texts of another language).
    void toutesChangees(const QList<int>& roles);

private:
    template <class Ligne, class Identifiant>
    static std::vector<std::string> cles(const std::vector<Ligne>& lignes, Identifiant identifiant);
    template <class Ligne>
    void retirer(std::vector<Ligne>& lignes, std::vector<std::string>& cles,
                 const std::unordered_map<std::string, std::size_t>& cibles);
    template <class Ligne>
    void deplacer(std::vector<Ligne>& lignes, std::vector<std::string>& cles,
                  const std::unordered_map<std::string, std::size_t>& cibles);
    template <class Ligne>
    void inserer(std::vector<Ligne>& lignes, const std::vector<std::string>& cles,
                 const std::vector<Ligne>& nouvelles,
                 const std::vector<std::string>& clesNouvelles);
    template <class Ligne> void changer(std::vector<Ligne>& lignes, std::vector<Ligne>& nouvelles);
};

template <class Ligne, class Identifiant>
std::vector<std::string> ModeleParId::cles(const std::vector<Ligne>& lignes,
                                           Identifiant identifiant) {
    std::vector<std::string_view> identifiants;
    identifiants.reserve(lignes.size());
    for (const auto& ligne : lignes)
        identifiants.push_back(identifiant(ligne));
    return clesUniques(identifiants);
}

template <class Ligne, class Identifiant>
void ModeleParId::synchroniser(std::vector<Ligne>& lignes, std::vector<Ligne> nouvelles,
                               Identifiant identifiant) {
    auto clesActuelles = cles(lignes, identifiant);
    const auto clesNouvelles = cles(nouvelles, identifiant);
    std::unordered_map<std::string, std::size_t> cibles;
    cibles.reserve(clesNouvelles.size());
    for (std::size_t rang = 0; rang < clesNouvelles.size(); ++rang)
        cibles.emplace(clesNouvelles[rang], rang);

    retirer(lignes, clesActuelles, cibles);
    deplacer(lignes, clesActuelles, cibles);
    inserer(lignes, clesActuelles, nouvelles, clesNouvelles);
    changer(lignes, nouvelles);
}

// Removes the rows whose key the new sequence lacks, one contiguous run at a time from the end.
template <class Ligne>
void ModeleParId::retirer(std::vector<Ligne>& lignes, std::vector<std::string>& cles,
                          const std::unordered_map<std::string, std::size_t>& cibles) {
    std::size_t fin = cles.size();
    while (fin > 0) {
        if (cibles.contains(cles[fin - 1])) {
            --fin;
            continue;
        }
        std::size_t debut = fin - 1;
        while (debut > 0 && !cibles.contains(cles[debut - 1]))
            --debut;
        beginRemoveRows({}, int(debut), int(fin - 1));
        lignes.erase(lignes.begin() + std::ptrdiff_t(debut), lignes.begin() + std::ptrdiff_t(fin));
        cles.erase(cles.begin() + std::ptrdiff_t(debut), cles.begin() + std::ptrdiff_t(fin));
        endRemoveRows();
        fin = debut;
    }
}

// Puts the remaining rows in the new order, moving only those outside the longest run that is
// already in order: each goes right after the row that precedes it in the new sequence.
template <class Ligne>
void ModeleParId::deplacer(std::vector<Ligne>& lignes, std::vector<std::string>& cles,
                           const std::unordered_map<std::string, std::size_t>& cibles) {
    std::vector<std::size_t> positions;
    positions.reserve(cles.size());
    for (const auto& cle : cles)
        positions.push_back(cibles.at(cle));
    const auto stables = rangsStables(positions);

    std::vector<std::pair<std::size_t, std::string>> aDeplacer;
    for (std::size_t rang = 0; rang < cles.size(); ++rang)
        if (!stables[rang])
            aDeplacer.emplace_back(positions[rang], cles[rang]);
    if (aDeplacer.empty())
        return;
    std::ranges::sort(aDeplacer);

    // The remaining keys in the new order, to find each one's predecessor.
    std::vector<std::pair<std::size_t, std::string>> ordre;
    ordre.reserve(cles.size());
    for (std::size_t rang = 0; rang < cles.size(); ++rang)
        ordre.emplace_back(positions[rang], cles[rang]);
    std::ranges::sort(ordre);

    const auto rangDe = [&cles](const std::string& cle) {
        return std::size_t(std::ranges::find(cles, cle) - cles.begin());
    };
    for (const auto& [cible, cle] : aDeplacer) {
        const auto suivant = std::ranges::lower_bound(ordre, std::pair(cible, cle));
        const std::size_t source = rangDe(cle);
        const std::size_t destination =
            suivant == ordre.begin() ? 0 : rangDe(std::prev(suivant)->second) + 1;
        if (destination == source || destination == source + 1)
            continue;
        beginMoveRows({}, int(source), int(source), {}, int(destination));
        const std::size_t arrivee = destination > source ? destination - 1 : destination;
        auto ligne = std::move(lignes[source]);
        lignes.erase(lignes.begin() + std::ptrdiff_t(source));
        lignes.insert(lignes.begin() + std::ptrdiff_t(arrivee), std::move(ligne));
        auto cleDeplacee = std::move(cles[source]);
        cles.erase(cles.begin() + std::ptrdiff_t(source));
        cles.insert(cles.begin() + std::ptrdiff_t(arrivee), std::move(cleDeplacee));
        endMoveRows();
    }
}

// Inserts the new rows where they belong, one contiguous run at a time.
template <class Ligne>
void ModeleParId::inserer(std::vector<Ligne>& lignes, const std::vector<std::string>& cles,
                          const std::vector<Ligne>& nouvelles,
                          const std::vector<std::string>& clesNouvelles) {
    std::size_t rangActuel = 0;
    std::size_t rang = 0;
    while (rang < nouvelles.size()) {
        if (rangActuel < cles.size() && cles[rangActuel] == clesNouvelles[rang]) {
            ++rangActuel;
            ++rang;
            continue;
        }
        std::size_t fin = rang + 1;
        while (fin < nouvelles.size() &&
               !(rangActuel < cles.size() && cles[rangActuel] == clesNouvelles[fin]))
            ++fin;
        beginInsertRows({}, int(rang), int(fin - 1));
        // Copied, not moved: the pass over changes still compares against them.
        lignes.insert(lignes.begin() + std::ptrdiff_t(rang),
                      nouvelles.begin() + std::ptrdiff_t(rang),
                      nouvelles.begin() + std::ptrdiff_t(fin));
        endInsertRows();
        rang = fin;
    }
}

// Takes the new values of the rows that differ, one dataChanged per contiguous run.
template <class Ligne>
void ModeleParId::changer(std::vector<Ligne>& lignes, std::vector<Ligne>& nouvelles) {
    std::size_t rang = 0;
    while (rang < lignes.size()) {
        if (lignes[rang] == nouvelles[rang]) {
            ++rang;
            continue;
        }
        const std::size_t debut = rang;
        while (rang < lignes.size() && !(lignes[rang] == nouvelles[rang])) {
            lignes[rang] = std::move(nouvelles[rang]);
            ++rang;
        }
        emit dataChanged(index(int(debut)), index(int(rang - 1)));
    }
}

} // namespace causoir
