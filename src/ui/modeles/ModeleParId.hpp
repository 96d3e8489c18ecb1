#pragma once

#include "ui/modeles/LignesModele.hpp"
#include "ui/modeles/PlanSynchronisation.hpp"

#include <QAbstractListModel>
#include <QList>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace causoir {

// A list model whose rows are values identified by a text. Each new sequence of rows is applied
// with precise removals, moves, insertions and changes (never a reset), so that views keep their
// scroll position and their delegates. Any sequence of identifiers works, repeated ones
// included; applying one costs O(n log n) whatever the reordering.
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
    void synchroniser(LignesModele<Ligne>& lignes, std::vector<Ligne> nouvelles,
                      Identifiant identifiant);

    // Tells the views that the given roles of every row changed (texts of another language).
    void toutesChangees(const QList<int>& roles);

private:
    void retirer(PlacesLignes& places, const PlanSynchronisation& plan);
    void deplacer(PlacesLignes& places, const PlanSynchronisation& plan);
    template <class Ligne>
    void inserer(LignesModele<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                 const PlanSynchronisation& plan);
    template <class Ligne>
    void changer(std::vector<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                 const PlanSynchronisation& plan);
};

template <class Ligne, class Identifiant>
void ModeleParId::synchroniser(LignesModele<Ligne>& lignes, std::vector<Ligne> nouvelles,
                               Identifiant identifiant) {
    const auto identifiants = [&identifiant](const std::vector<Ligne>& suite) {
        std::vector<std::string_view> resultat;
        resultat.reserve(suite.size());
        for (const auto& ligne : suite)
            resultat.push_back(identifiant(ligne));
        return resultat;
    };
    const PlanSynchronisation plan(identifiants(lignes.lignes_), identifiants(nouvelles));

    auto& places = lignes.places_.emplace(plan.nombrePlaces);
    for (std::size_t ancienne = 0; ancienne < plan.placesAnciennes.size(); ++ancienne)
        places.occuper(plan.placesAnciennes[ancienne], ancienne);
    retirer(places, plan);
    deplacer(places, plan);
    inserer(lignes, nouvelles, plan);

    std::vector<Ligne> enOrdre;
    enOrdre.reserve(nouvelles.size());
    for (const std::size_t place : plan.placesNouvelles)
        enOrdre.push_back(std::move(lignes.lignes_[places.occupant(place)]));
    lignes.lignes_ = std::move(enOrdre);
    lignes.places_.reset();
    changer(lignes.lignes_, nouvelles, plan);
}

// Inserts the new rows where they belong, one contiguous run at a time.
template <class Ligne>
void ModeleParId::inserer(LignesModele<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                          const PlanSynchronisation& plan) {
    auto& places = *lignes.places_;
    std::size_t rang = 0;
    while (rang < nouvelles.size()) {
        if (plan.origines[rang] != PlanSynchronisation::aucune) {
            ++rang;
            continue;
        }
        std::size_t fin = rang + 1;
        while (fin < nouvelles.size() && plan.origines[fin] == PlanSynchronisation::aucune)
            ++fin;
        const std::size_t premier = places.rang(plan.placesNouvelles[rang]);
        beginInsertRows({}, int(premier), int(premier + fin - rang - 1));
        for (; rang < fin; ++rang) {
            places.occuper(plan.placesNouvelles[rang], lignes.lignes_.size());
            lignes.lignes_.push_back(std::move(nouvelles[rang]));
        }
        endInsertRows();
    }
}

// Takes the new values of the former rows that differ, one dataChanged per contiguous run.
template <class Ligne>
void ModeleParId::changer(std::vector<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                          const PlanSynchronisation& plan) {
    const auto differe = [&](std::size_t rang) {
        return plan.origines[rang] != PlanSynchronisation::aucune &&
               !(lignes[rang] == nouvelles[rang]);
    };
    std::size_t rang = 0;
    while (rang < lignes.size()) {
        if (!differe(rang)) {
            ++rang;
            continue;
        }
        const std::size_t debut = rang;
        for (; rang < lignes.size() && differe(rang); ++rang)
            lignes[rang] = std::move(nouvelles[rang]);
        emit dataChanged(index(int(debut)), index(int(rang - 1)));
    }
}

} // namespace causoir
