/*
 * Counts occupied places in a Fenwick tree, which rang sums to turn a place into a rank and ligne
 * descends to turn a rank into a stored row.
 */
#include "PlacesLignes.hpp"

#include <bit>

namespace causoir {

PlacesLignes::PlacesLignes(std::size_t nombrePlaces)
    : comptes_(nombrePlaces + 1, 0)
    , occupants_(nombrePlaces, 0) {}

void PlacesLignes::occuper(std::size_t place, std::size_t ligne) {
    occupants_[place] = ligne;
    ajouter(place, 1);
    ++taille_;
}

void PlacesLignes::liberer(std::size_t place) {
    ajouter(place, -1);
    --taille_;
}

// A delta of -1 wraps to the largest std::size_t; the modular addition then lowers the count by
// one.
void PlacesLignes::ajouter(std::size_t place, int delta) {
    for (std::size_t noeud = place + 1; noeud < comptes_.size(); noeud += noeud & (~noeud + 1))
        comptes_[noeud] += std::size_t(delta);
}

std::size_t PlacesLignes::rang(std::size_t place) const {
    std::size_t somme = 0;
    // Place 6 adds nodes 6 and 4, which cover places 4 to 5 and 0 to 3.
    for (std::size_t noeud = place; noeud > 0; noeud &= noeud - 1)
        somme += comptes_[noeud];
    return somme;
}

std::size_t PlacesLignes::ligne(std::size_t rang) const {
    // Descends the tree to the last place with at most `rang` occupied places before it.
    std::size_t noeud = 0;
    std::size_t restant = rang;
    // With places 1 and 3 of 4 occupied, rank 1 refuses step 4 (count 2), then takes steps 2 and 1
    // to reach place 3.
    for (std::size_t pas = std::bit_floor(comptes_.size() - 1); pas > 0; pas /= 2)
        if (noeud + pas < comptes_.size() && comptes_[noeud + pas] <= restant) {
            noeud += pas;
            restant -= comptes_[noeud];
        }
    return occupants_[noeud];
}

} // namespace causoir
