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

// A list model whose rows are values identified by a text. A new sequence of rows, for all the
// rows or a run of them, is applied with precise removals, moves, insertions and changes (never
// a reset), so that views keep their scroll position and their delegates. Any sequence of
// identifiers works, repeated ones included; applying one costs O(k log k) for a run of k rows,
// whatever the reordering. Single rows can also be inserted, removed, moved and changed.
//
// Main thread only, like every item model shown by QML.
class ModeleParId : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // Makes the rows of ranks [debut, fin) equal to `nouvelles`, the others staying as they
    // are, telling the views each step. `identifiant` gives a row's identifier as a text view;
    // rows are compared with ==.
    template <class Ligne, class Identifiant>
    void synchroniser(LignesModele<Ligne>& lignes, std::size_t debut, std::size_t fin,
                      std::vector<Ligne> nouvelles, Identifiant identifiant);
    // The same for all the rows.
    template <class Ligne, class Identifiant>
    void synchroniser(LignesModele<Ligne>& lignes, std::vector<Ligne> nouvelles,
                      Identifiant identifiant) {
        synchroniser(lignes, 0, lignes.size(), std::move(nouvelles), identifiant);
    }

    // One row at a time, told to the views.
    template <class Ligne>
    void insererLigne(LignesModele<Ligne>& lignes, std::size_t rang, Ligne ligne) {
        beginInsertRows({}, int(rang), int(rang));
        lignes.suite_.inserer(rang, std::move(ligne));
        endInsertRows();
    }
    template <class Ligne> void retirerLigne(LignesModele<Ligne>& lignes, std::size_t rang) {
        beginRemoveRows({}, int(rang), int(rang));
        lignes.suite_.retirer(rang);
        endRemoveRows();
    }
    // The row of rank `de` goes to rank `vers`, counted once it is there.
    template <class Ligne>
    void deplacerLigne(LignesModele<Ligne>& lignes, std::size_t de, std::size_t vers) {
        if (de == vers)
            return;
        beginMoveRows({}, int(de), int(de), {}, int(vers > de ? vers + 1 : vers));
        lignes.suite_.inserer(vers, lignes.suite_.retirer(de));
        endMoveRows();
    }
    // The row of rank `rang` takes a new value; the views learn it when it differs.
    template <class Ligne>
    void changerLigne(LignesModele<Ligne>& lignes, std::size_t rang, Ligne ligne) {
        auto& tenue = lignes.suite_[rang];
        if (tenue == ligne)
            return;
        tenue = std::move(ligne);
        ligneChangee(rang);
    }
    // Changes the row of rank `rang` in place: `changer` gets it and returns whether it changed
    // anything, which the views then learn.
    template <class Ligne, class Changement>
    void modifierLigne(LignesModele<Ligne>& lignes, std::size_t rang, Changement changer) {
        if (changer(lignes.suite_[rang]))
            ligneChangee(rang);
    }
    // Tells the views that what a row shows changed, for rows that read it elsewhere.
    void ligneChangee(std::size_t rang, const QList<int>& roles = {});

    // Tells the views that the given roles of every row changed (texts of another language).
    void toutesChangees(const QList<int>& roles);

private:
    void retirer(PlacesLignes& places, std::size_t decalage, const PlanSynchronisation& plan);
    void deplacer(PlacesLignes& places, std::size_t decalage, const PlanSynchronisation& plan);
    template <class Ligne>
    void inserer(LignesModele<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                 const PlanSynchronisation& plan);
    template <class Ligne>
    void changer(LignesModele<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                 const PlanSynchronisation& plan);
};

template <class Ligne, class Identifiant>
void ModeleParId::synchroniser(LignesModele<Ligne>& lignes, std::size_t debut, std::size_t fin,
                               std::vector<Ligne> nouvelles, Identifiant identifiant) {
    const auto identifiants = [&identifiant](const std::vector<Ligne>& suite) {
        std::vector<std::string_view> resultat;
        resultat.reserve(suite.size());
        for (const auto& ligne : suite)
            resultat.push_back(identifiant(ligne));
        return resultat;
    };
    lignes.stock_ = lignes.suite_.retirer(debut, fin);
    lignes.debut_ = debut;
    const PlanSynchronisation plan(identifiants(lignes.stock_), identifiants(nouvelles));

    auto& places = lignes.places_.emplace(plan.nombrePlaces);
    for (std::size_t ancienne = 0; ancienne < plan.placesAnciennes.size(); ++ancienne)
        places.occuper(plan.placesAnciennes[ancienne], ancienne);
    retirer(places, debut, plan);
    deplacer(places, debut, plan);
    inserer(lignes, nouvelles, plan);

    std::vector<Ligne> enOrdre;
    enOrdre.reserve(nouvelles.size());
    for (const std::size_t place : plan.placesNouvelles)
        enOrdre.push_back(std::move(lignes.stock_[places.occupant(place)]));
    lignes.suite_.inserer(debut, std::move(enOrdre));
    lignes.places_.reset();
    lignes.stock_.clear();
    changer(lignes, nouvelles, plan);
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
        const std::size_t premier = lignes.debut_ + places.rang(plan.placesNouvelles[rang]);
        beginInsertRows({}, int(premier), int(premier + fin - rang - 1));
        for (; rang < fin; ++rang) {
            places.occuper(plan.placesNouvelles[rang], lignes.stock_.size());
            lignes.stock_.push_back(std::move(nouvelles[rang]));
        }
        endInsertRows();
    }
}

// Takes the new values of the former rows that differ, one dataChanged per contiguous run.
template <class Ligne>
void ModeleParId::changer(LignesModele<Ligne>& lignes, std::vector<Ligne>& nouvelles,
                          const PlanSynchronisation& plan) {
    auto& suite = lignes.suite_;
    const std::size_t debut = lignes.debut_;
    const auto differe = [&](std::size_t rang) {
        return plan.origines[rang] != PlanSynchronisation::aucune &&
               !(suite[debut + rang] == nouvelles[rang]);
    };
    std::size_t rang = 0;
    while (rang < nouvelles.size()) {
        if (!differe(rang)) {
            ++rang;
            continue;
        }
        const std::size_t premier = rang;
        for (; rang < nouvelles.size() && differe(rang); ++rang)
            suite[debut + rang] = std::move(nouvelles[rang]);
        emit dataChanged(index(int(debut + premier)), index(int(debut + rang - 1)));
    }
}

} // namespace causoir
