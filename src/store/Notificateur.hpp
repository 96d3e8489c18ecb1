#pragma once

#include "store/ClesChangees.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace causoir {

class Notificateur;

// Holds back the notifications of one store operation until it ends, so that observers run
// once per changed field and see the operation's whole result, never half of it.
// Not thread-safe: the store and its observers live on the main thread.
class Regroupement {
public:
    // While at least one Lot is alive, changes are noted; when the outermost one ends, the
    // observers of every changed field run, in the order the fields first changed.
    class Lot {
    public:
        explicit Lot(Regroupement& regroupement);
        ~Lot();
        Lot(const Lot&) = delete;
        Lot& operator=(const Lot&) = delete;

    private:
        Regroupement& regroupement_;
    };

private:
    friend class Notificateur;
    void noter(Notificateur& notificateur);
    void livrer();

    int profondeur_ = 0;
    std::vector<Notificateur*> enSuspens_;
};

// A registration with a Notificateur; ending it (destruction) unregisters the callback. It may
// outlive the Notificateur. Move-only.
class Abonnement {
public:
    Abonnement() = default;
    Abonnement(Abonnement&&) noexcept = default;
    Abonnement& operator=(Abonnement&& autre) noexcept;
    ~Abonnement();

private:
    friend class Notificateur;
    struct Abonnes;
    Abonnement(std::weak_ptr<Abonnes> abonnes, std::uint64_t numero);

    std::weak_ptr<Abonnes> abonnes_;
    std::uint64_t numero_ = 0;
};

// The observers of one field. `signaler` calls them now, or at the end of the operation under
// way when a Regroupement is given, with every key signalled meanwhile. Callbacks run on the
// caller's thread and must not throw; they may subscribe, unsubscribe and change fields.
class Notificateur {
public:
    explicit Notificateur(Regroupement* regroupement = nullptr);
    Notificateur(const Notificateur&) = delete;
    Notificateur& operator=(const Notificateur&) = delete;

    [[nodiscard]] Abonnement abonner(std::function<void()> rappel);
    [[nodiscard]] Abonnement abonner(std::function<void(const ClesChangees&)> rappel);
    // The whole value may have changed.
    void signaler();
    // The entry of `cle` changed.
    void signaler(std::string cle);
    // The entry of `cle`, a sequence, changed within that span.
    void signaler(std::string cle, const Etendue& etendue);

private:
    friend class Regroupement;
    void planifier();
    // Calls the observers with what was signalled since the last call, if anything.
    void notifier();

    std::shared_ptr<Abonnement::Abonnes> abonnes_;
    Regroupement* regroupement_;
    ClesChangees enSuspens_;
    bool noteDansLot_ = false;
};

} // namespace causoir
