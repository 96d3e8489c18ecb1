#include "store/Notificateur.hpp"

#include <algorithm>
#include <utility>

namespace causoir {

struct Abonnement::Abonnes {
    std::uint64_t prochain = 1;
    std::vector<std::pair<std::uint64_t, std::function<void(const ClesChangees&)>>> rappels;
};

Regroupement::Lot::Lot(Regroupement& regroupement)
    : regroupement_(regroupement) {
    ++regroupement_.profondeur_;
}

Regroupement::Lot::~Lot() {
    if (--regroupement_.profondeur_ == 0)
        regroupement_.livrer();
}

void Regroupement::noter(Notificateur& notificateur) {
    if (notificateur.noteDansLot_)
        return;
    notificateur.noteDansLot_ = true;
    enSuspens_.push_back(&notificateur);
}

void Regroupement::livrer() {
    // Observers may change fields again; those changes notify at once (no Lot is open) or
    // through a Lot of their own, so this loop only drains what it took. A field they changed
    // before its turn has already told its observers everything, and is skipped.
    auto aLivrer = std::exchange(enSuspens_, {});
    for (auto* notificateur : aLivrer)
        notificateur->noteDansLot_ = false;
    for (auto* notificateur : aLivrer)
        notificateur->notifier();
}

Abonnement::Abonnement(std::weak_ptr<Abonnes> abonnes, std::uint64_t numero)
    : abonnes_(std::move(abonnes))
    , numero_(numero) {}

Abonnement& Abonnement::operator=(Abonnement&& autre) noexcept {
    if (this != &autre) {
        Abonnement ancien(std::move(*this));
        abonnes_ = std::move(autre.abonnes_);
        numero_ = autre.numero_;
    }
    return *this;
}

Abonnement::~Abonnement() {
    if (const auto abonnes = abonnes_.lock())
        std::erase_if(abonnes->rappels,
                      [this](const auto& entree) { return entree.first == numero_; });
}

Notificateur::Notificateur(Regroupement* regroupement)
    : abonnes_(std::make_shared<Abonnement::Abonnes>())
    , regroupement_(regroupement) {}

Abonnement Notificateur::abonner(std::function<void()> rappel) {
    return abonner([rappel = std::move(rappel)](const ClesChangees&) { rappel(); });
}

Abonnement Notificateur::abonner(std::function<void(const ClesChangees&)> rappel) {
    const auto numero = abonnes_->prochain++;
    abonnes_->rappels.emplace_back(numero, std::move(rappel));
    return Abonnement(abonnes_, numero);
}

void Notificateur::signaler() {
    enSuspens_.noterToutes();
    planifier();
}

void Notificateur::signaler(std::string cle) {
    enSuspens_.noter(std::move(cle));
    planifier();
}

void Notificateur::signaler(std::string cle, const Etendue& etendue) {
    enSuspens_.noter(std::move(cle), etendue);
    planifier();
}

void Notificateur::planifier() {
    if (regroupement_ && regroupement_->profondeur_ > 0)
        regroupement_->noter(*this);
    else
        notifier();
}

void Notificateur::notifier() {
    // Taken out first: an observer that changes this field again notifies anew.
    const auto changees = std::exchange(enSuspens_, {});
    if (changees.vide() || abonnes_->rappels.empty())
        return;
    // Callbacks may subscribe or unsubscribe while we walk: call those registered now that are
    // still registered when their turn comes.
    std::vector<std::uint64_t> numeros;
    numeros.reserve(abonnes_->rappels.size());
    for (const auto& entree : abonnes_->rappels)
        numeros.push_back(entree.first);
    for (const auto numero : numeros) {
        const auto& rappels = abonnes_->rappels;
        const auto trouve = std::ranges::find_if(
            rappels, [numero](const auto& entree) { return entree.first == numero; });
        if (trouve == rappels.end())
            continue;
        const auto rappel = trouve->second;
        rappel(changees);
    }
}

} // namespace causoir
