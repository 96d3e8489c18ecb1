#include "ModeleParId.hpp"

namespace causoir {

namespace {

constexpr auto aucune = PlanSynchronisation::aucune;

} // namespace

// Removes the former rows that go, one contiguous run at a time from the end.
void ModeleParId::retirer(PlacesLignes& places, std::size_t decalage,
                          const PlanSynchronisation& plan) {
    std::size_t fin = plan.cibles.size();
    while (fin > 0) {
        if (plan.cibles[fin - 1] != aucune) {
            --fin;
            continue;
        }
        std::size_t debut = fin - 1;
        while (debut > 0 && plan.cibles[debut - 1] == aucune)
            --debut;
        const std::size_t premier = decalage + places.rang(plan.placesAnciennes[debut]);
        beginRemoveRows({}, int(premier), int(premier + fin - debut - 1));
        for (std::size_t ancienne = debut; ancienne < fin; ++ancienne)
            places.liberer(plan.placesAnciennes[ancienne]);
        endRemoveRows();
        fin = debut;
    }
}

// Moves each row that does not keep its place to its final place, in the new order, so that
// each lands right after the row that precedes it in the new list.
void ModeleParId::deplacer(PlacesLignes& places, std::size_t decalage,
                           const PlanSynchronisation& plan) {
    for (std::size_t rang = 0; rang < plan.origines.size(); ++rang) {
        const std::size_t ancienne = plan.origines[rang];
        if (ancienne == aucune || !plan.deplacee(ancienne))
            continue;
        const std::size_t depart = plan.placesAnciennes[ancienne];
        const std::size_t arrivee = plan.placesNouvelles[rang];
        const std::size_t source = places.rang(depart);
        // Its rank once there, counted without itself.
        const std::size_t destination = places.rang(arrivee) - (depart < arrivee ? 1 : 0);
        const bool bouge = destination != source;
        if (bouge)
            beginMoveRows({}, int(decalage + source), int(decalage + source), {},
                          int(decalage + (destination > source ? destination + 1 : destination)));
        const std::size_t ligne = places.occupant(depart);
        places.liberer(depart);
        places.occuper(arrivee, ligne);
        if (bouge)
            endMoveRows();
    }
}

void ModeleParId::ligneChangee(std::size_t rang, const QList<int>& roles) {
    emit dataChanged(index(int(rang)), index(int(rang)), roles);
}

void ModeleParId::toutesChangees(const QList<int>& roles) {
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), roles);
}

} // namespace causoir
