#pragma once

#include "store/Notificateur.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace causoir {

// One observed table of the store whose observers may learn which keys changed: the keys
// changed during one store operation reach them together, once, when it ends (see Champ for
// the rest). Setting an equal value tells nobody. Main thread only; neither copyable nor
// movable.
template <class T> class ChampCles {
public:
    explicit ChampCles(Regroupement& regroupement, T initiale = T{})
        : valeur_(std::move(initiale))
        , notificateur_(&regroupement) {}
    ChampCles(const ChampCles&) = delete;
    ChampCles& operator=(const ChampCles&) = delete;

    const T& valeur() const { return valeur_; }
    const T& operator*() const { return valeur_; }
    const T* operator->() const { return &valeur_; }

    // Replaces the whole table; when it differs, observers learn that every key may have
    // changed.
    void definir(T valeur) {
        if (valeur_ == valeur)
            return;
        valeur_ = std::move(valeur);
        notificateur_.signaler();
    }

    // Changes the entry of `cle` in place: `changer` gets the table and returns whether it
    // changed anything. The key is a copy, so `changer` may move from what it was made of.
    template <class Changement> bool modifier(std::string cle, Changement&& changer) {
        const bool change = std::invoke(std::forward<Changement>(changer), valeur_);
        if (change)
            notificateur_.signaler(std::move(cle));
        return change;
    }

    // The same for a table of sequences: `changer` also gets an empty span, which it sets to
    // where the entry changed when it can tell (see ClesChangees::etendue).
    template <class Changement> bool modifierEtendue(std::string cle, Changement&& changer) {
        std::optional<Etendue> etendue;
        const bool change = std::invoke(std::forward<Changement>(changer), valeur_, etendue);
        if (change && etendue)
            notificateur_.signaler(std::move(cle), *etendue);
        else if (change)
            notificateur_.signaler(std::move(cle));
        return change;
    }

    // Changes the table in place where any entry may change, as `definir` does.
    template <class Changement> bool modifierTout(Changement&& changer) {
        const bool change = std::invoke(std::forward<Changement>(changer), valeur_);
        if (change)
            notificateur_.signaler();
        return change;
    }

    // Registers a callback run after each change; it lasts as long as the Abonnement.
    [[nodiscard]] Abonnement observer(std::function<void()> rappel) const {
        return notificateur_.abonner(std::move(rappel));
    }
    // The same, told which keys changed.
    [[nodiscard]] Abonnement observerCles(std::function<void(const ClesChangees&)> rappel) const {
        return notificateur_.abonner(std::move(rappel));
    }

private:
    T valeur_;
    // Observing does not change the value: readers holding a const field may subscribe.
    mutable Notificateur notificateur_;
};

} // namespace causoir
