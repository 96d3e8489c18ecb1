#pragma once

#include "ui/modeles/PlacesLignes.hpp"
#include "ui/modeles/SuiteParBlocs.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace causoir {

class ModeleParId;

// The rows a list model shows, in order, cheap to insert, remove and move anywhere. While
// ModeleParId applies a new order to a run of rows step by step, the views may read any row
// between two steps: the rows of that run are then found through their places.
//
// Main thread only, like the model that holds it.
template <class Ligne> class LignesModele {
public:
    std::size_t size() const { return suite_.size() + (places_ ? places_->taille() : 0); }
    bool empty() const { return size() == 0; }
    const Ligne& operator[](std::size_t rang) const {
        if (!places_ || rang < debut_)
            return suite_[rang];
        if (const auto dans = rang - debut_; dans < places_->taille())
            return stock_[places_->ligne(dans)];
        return suite_[rang - places_->taille()];
    }
    const Ligne& back() const { return (*this)[size() - 1]; }

    // Every row in order; not while a new order is being applied.
    auto begin() const { return suite_.begin(); }
    auto end() const { return suite_.end(); }

    // The first rank whose row `avant` does not put before the sought place, for rows ordered
    // by `avant`; size() when none. Not while a new order is being applied.
    template <class Avant> std::size_t premierNonAvant(Avant avant) const {
        return suite_.premierNonAvant(avant);
    }

private:
    friend class ModeleParId;

    // Every row, but those of the run being reordered.
    SuiteParBlocs<Ligne> suite_;
    // While a run is reordered: the rank of its first row, its rows as they were stored, and
    // their places.
    std::size_t debut_ = 0;
    std::vector<Ligne> stock_;
    std::optional<PlacesLignes> places_;
};

} // namespace causoir
