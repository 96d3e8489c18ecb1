/*
 * Passes two values of the store on to the list screen: the service error as text, and whether the
 * preferences arrived. Neither is copied here: the getters read the store at each call, and the
 * subscriptions made in definirDepot tell the bindings when to read again.
 */
#include "EtatListe.hpp"

#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

namespace causoir {

EtatListe::EtatListe(QObject* parent)
    : QObject(parent) {}

void EtatListe::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        abonnements_.push_back(depot_->erreur().observer([this] { emit erreurChanged(); }));
        abonnements_.push_back(
            depot_->marquesRecues().observer([this] { emit marquesRecuesChanged(); }));
    }
    // Sent with or without a store, as the swap alone may change what both getters return.
    emit erreurChanged();
    emit marquesRecuesChanged();
}

void EtatListe::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

QString EtatListe::erreur() const {
    return depot_ ? enTexte(depot_->erreur()->value_or(std::string())) : QString();
}

bool EtatListe::marquesRecues() const {
    return depot_ && *depot_->marquesRecues();
}

void EtatListe::effacerErreur() {
    if (depot_)
        depot_->erreur().definir(std::nullopt);
}

} // namespace causoir
