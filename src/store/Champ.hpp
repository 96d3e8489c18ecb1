#pragma once

#include "store/Notificateur.hpp"

#include <functional>
#include <utility>

namespace causoir {

// One observed field of the store: its value and the observers told when it changes. Setting
// an equal value tells nobody. Main thread only; neither copyable nor movable (the store's
// grouping of notifications refers to it).
template <class T> class Champ {
public:
    explicit Champ(Regroupement& regroupement, T initiale = T{})
        : valeur_(std::move(initiale))
        , notificateur_(&regroupement) {}
    Champ(const Champ&) = delete;
    Champ& operator=(const Champ&) = delete;

    const T& valeur() const { return valeur_; }
    const T& operator*() const { return valeur_; }
    const T* operator->() const { return &valeur_; }

    // Replaces the value; observers are told only when it differs from the current one.
    void definir(T valeur) {
        if (valeur_ == valeur)
            return;
        valeur_ = std::move(valeur);
        notificateur_.signaler();
    }

    // Changes the value in place, for large values that are cheaper to change than to
    // compare: `changer` gets the value and returns whether it changed anything.
    template <class Changement> bool modifier(Changement&& changer) {
        const bool change = std::invoke(std::forward<Changement>(changer), valeur_);
        if (change)
            notificateur_.signaler();
        return change;
    }

    // Registers a callback run after each change; it lasts as long as the Abonnement.
    [[nodiscard]] Abonnement observer(std::function<void()> rappel) const {
        return notificateur_.abonner(std::move(rappel));
    }

private:
    T valeur_;
    // Observing does not change the value: readers holding a const field may subscribe.
    mutable Notificateur notificateur_;
};

} // namespace causoir
