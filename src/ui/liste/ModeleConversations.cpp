#include "ModeleConversations.hpp"

#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <algorithm>

namespace causoir {

ModeleConversations::ModeleConversations(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] {
        toutesChangees({ApercuRole, HeureRole});
    }) {}

void ModeleConversations::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        const auto suivre = [this](const auto& champ) {
            abonnements_.push_back(champ.observer([this] { actualiser(); }));
        };
        suivre(depot_->convs());
        suivre(depot_->services());
        suivre(depot_->epingles());
        suivre(depot_->archivesCausoir());
        suivre(depot_->privees());
        suivre(depot_->spam());
        suivre(depot_->cacherApresJours());
        suivre(depot_->sourdine());
        suivre(depot_->avatars());
    }
    actualiser();
}

void ModeleConversations::definirReperes(std::function<Reperes()> reperes) {
    reperes_ = std::move(reperes);
    toutesChangees({HeureRole});
}

void ModeleConversations::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

void ModeleConversations::definirFiltre(const QString& filtre) {
    if (filtre_ == filtre)
        return;
    filtre_ = filtre;
    actualiser();
    emit filtreChanged();
}

FiltreListe ModeleConversations::filtreDepuis(const QString& texte) {
    if (texte == QLatin1String("groupes"))
        return FiltreListe::groupes();
    if (const auto service = Service::depuisNom(texte.toStdString()))
        return FiltreListe::pour(*service);
    return FiltreListe::tout();
}

std::vector<ModeleConversations::Ligne> ModeleConversations::lignesDuDepot() const {
    std::vector<Ligne> lignes;
    if (!depot_)
        return lignes;
    const auto& epingles = *depot_->epingles();
    const auto& avatars = *depot_->avatars();
    for (Conv& conv : depot_->liste(filtreDepuis(filtre_))) {
        Ligne ligne;
        ligne.epinglee = std::ranges::find(epingles, conv.id) != epingles.end();
        ligne.sourdine = depot_->enSourdine(conv.id);
        if (const auto avatar = avatars.find(conv.id); avatar != avatars.end())
            ligne.avatar = avatar->second;
        ligne.conv = std::move(conv);
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

void ModeleConversations::actualiser() {
    synchroniser(lignes_, lignesDuDepot(),
                 [](const Ligne& ligne) -> std::string_view { return ligne.conv.id; });
}

int ModeleConversations::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lignes_.size());
}

QVariant ModeleConversations::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Ligne& ligne = lignes_[std::size_t(index.row())];
    const Conv& conv = ligne.conv;
    switch (role) {
    case IdRole:
        return enTexte(conv.id);
    case NomRole:
        return nomAffiche(conv);
    case ApercuRole:
        return apercu(conv);
    case HeureRole:
        return enTexte(dateLigne(conv.time, Langue::partagee(), reperes_()));
    case NonLuRole:
        return conv.unread;
    case PastilleRole:
        return conv.unread || conv.mentions > 0;
    case EpingleeRole:
        return ligne.epinglee;
    case SourdineRole:
        return ligne.sourdine;
    case GroupeRole:
        return conv.group;
    case CouleurRole:
        return couleurConv(conv);
    case InitialesRole:
        return initialesConv(conv);
    case AvatarRole:
        return enTexte(ligne.avatar);
    case ServiceRole:
        return enTexte(Service::pourId(conv.id).nom());
    }
    return {};
}

QHash<int, QByteArray> ModeleConversations::roleNames() const {
    return {{IdRole, "identifiant"},      {NomRole, "nom"},
            {ApercuRole, "apercu"},       {HeureRole, "heure"},
            {NonLuRole, "nonLu"},         {PastilleRole, "pastille"},
            {EpingleeRole, "epinglee"},   {SourdineRole, "sourdine"},
            {GroupeRole, "groupe"},       {CouleurRole, "couleur"},
            {InitialesRole, "initiales"}, {AvatarRole, "avatar"},
            {ServiceRole, "service"}};
}

} // namespace causoir
