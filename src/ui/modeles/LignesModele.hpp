#pragma once

#include "ui/modeles/PlacesLignes.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace causoir {

class ModeleParId;

// The rows a list model shows, in order. While ModeleParId applies a new order step by step,
// the views may read any row between two steps: rows are then found through their places.
//
// Main thread only, like the model that holds it.
template <class Ligne> class LignesModele {
public:
    std::size_t size() const { return places_ ? places_->taille() : lignes_.size(); }
    bool empty() const { return size() == 0; }
    const Ligne& operator[](std::size_t rang) const {
        return places_ ? lignes_[places_->ligne(rang)] : lignes_[rang];
    }
    const Ligne& back() const { return (*this)[size() - 1]; }

    // Every row in order; not while a new order is being applied.
    auto begin() const { return lignes_.begin(); }
    auto end() const { return lignes_.end(); }

private:
    friend class ModeleParId;

    // In order; while places_ is set, in the order they were stored.
    std::vector<Ligne> lignes_;
    std::optional<PlacesLignes> places_;
};

} // namespace causoir
