#pragma once

#include <cstddef>
#include <vector>

namespace causoir {

// The rows of a list while it goes from one order to another one step at a time: a fixed
// sequence of places, each empty or holding one stored row. A row's rank is the number of
// occupied places before its own, so moving, removing or inserting a row costs O(log n) and
// leaves every other row where it is stored.
//
// Not thread-safe.
class PlacesLignes {
public:
    explicit PlacesLignes(std::size_t nombrePlaces = 0);

    // The stored row `ligne` now occupies the empty `place`.
    void occuper(std::size_t place, std::size_t ligne);
    // The occupied `place` becomes empty.
    void liberer(std::size_t place);

    // How many places before `place` are occupied.
    std::size_t rang(std::size_t place) const;
    // The stored row of the given rank; `rang` must be below taille().
    std::size_t ligne(std::size_t rang) const;
    // How many places are occupied.
    std::size_t taille() const { return taille_; }
    // The stored row that occupies, or last occupied, `place`.
    std::size_t occupant(std::size_t place) const { return occupants_[place]; }

private:
    void ajouter(std::size_t place, int delta);

    // Occupied places counted by a binary indexed tree (1-based).
    std::vector<std::size_t> comptes_;
    std::vector<std::size_t> occupants_;
    std::size_t taille_ = 0;
};

} // namespace causoir
