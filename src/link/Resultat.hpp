#pragma once

#include "link/ErreurLien.hpp"

#include <utility>
#include <variant>

namespace causoir {

// A value or the ErreurLien that prevented it. Failures are values: nothing here throws.
template <class T> class Resultat {
public:
    Resultat(T valeur)
        : contenu_(std::in_place_index<0>, std::move(valeur)) {}
    Resultat(ErreurLien erreur)
        : contenu_(std::in_place_index<1>, std::move(erreur)) {}

    explicit operator bool() const { return contenu_.index() == 0; }

    T& operator*() { return std::get<0>(contenu_); }
    const T& operator*() const { return std::get<0>(contenu_); }
    T* operator->() { return &std::get<0>(contenu_); }
    const T* operator->() const { return &std::get<0>(contenu_); }

    const ErreurLien& erreur() const { return std::get<1>(contenu_); }

private:
    std::variant<T, ErreurLien> contenu_;
};

} // namespace causoir
