#include "EtatFil.hpp"

#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

namespace causoir {

EtatFil::EtatFil(QObject* parent)
    : QObject(parent) {}

void EtatFil::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        const auto relayer = [this](const auto& champ, auto signal) {
            abonnements_.push_back(champ.observer([this, signal] { emit(this->*signal)(); }));
        };
        // Only this conversation's changes concern it.
        abonnements_.push_back(depot_->convs().observerCles([this](const ClesChangees& cles) {
            if (cles.contient(conv_))
                relireRecord();
        }));
        abonnements_.push_back(depot_->avatars().observerCles([this](const ClesChangees& cles) {
            if (cles.contient(conv_))
                emit avatarChanged();
        }));
        relayer(depot_->plusAnciens(), &EtatFil::plusAnciensChanged);
        relayer(depot_->chargement(), &EtatFil::chargementChanged);
    }
    relireRecord();
    emit avatarChanged();
    emit plusAnciensChanged();
    emit chargementChanged();
}

void EtatFil::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

QString EtatFil::conv() const {
    return enTexte(conv_);
}

void EtatFil::definirConv(const QString& conv) {
    const std::string texte = conv.toStdString();
    if (conv_ == texte)
        return;
    conv_ = texte;
    relireRecord();
    emit convChanged();
    emit avatarChanged();
    emit plusAnciensChanged();
    emit chargementChanged();
}

void EtatFil::relireRecord() {
    auto record = depot_ ? depot_->trouverConv(conv_) : std::nullopt;
    if (record == record_)
        return;
    record_ = std::move(record);
    emit recordChanged();
}

QString EtatFil::nom() const {
    return record_ ? enTexte(record_->name) : QString();
}

QString EtatFil::service() const {
    return enTexte(Service::pourId(conv_).nom());
}

QString EtatFil::titreService() const {
    return enTexte(Service::pourId(conv_).titre());
}

QVariant EtatFil::couleur() const {
    return record_ ? couleurConv(*record_) : QVariant();
}

QString EtatFil::initiales() const {
    return record_ ? initialesConv(*record_) : QString();
}

QString EtatFil::avatar() const {
    if (!depot_)
        return {};
    const auto& avatars = *depot_->avatars();
    const auto trouve = avatars.find(conv_);
    return trouve == avatars.end() ? QString() : enTexte(trouve->second);
}

bool EtatFil::plusAnciens() const {
    if (!depot_)
        return false;
    const auto& plus = *depot_->plusAnciens();
    const auto trouve = plus.find(conv_);
    return trouve != plus.end() && trouve->second;
}

bool EtatFil::chargement() const {
    return depot_ && *depot_->chargement() == conv_;
}

void EtatFil::ouvrir() {
    if (depot_)
        depot_->ouvrirConv(conv_);
}

void EtatFil::fermer() {
    if (depot_)
        depot_->fermerConv(conv_);
}

void EtatFil::chargerAnciens() {
    if (depot_)
        depot_->chargerAnciens(conv_);
}

void EtatFil::envoyer(const QString& texte) {
    if (depot_ && !estVide(texte))
        depot_->envoyerTexte(conv_, texte.toStdString());
}

bool EtatFil::estVide(const QString& texte) {
    return texte.trimmed().isEmpty();
}

} // namespace causoir
