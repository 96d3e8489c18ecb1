#include "ModeleFiltres.hpp"

#include "localization/Traduction.hpp"
#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

namespace causoir {

ModeleFiltres::ModeleFiltres(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] { toutesChangees({LibelleRole}); }) {}

void ModeleFiltres::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        const auto suivre = [this](const auto& champ) {
            abonnements_.push_back(champ.observer([this] { actualiser(); }));
        };
        suivre(depot_->services());
        suivre(depot_->ordreServices());
        suivre(depot_->convs());
        suivre(depot_->privees());
    }
    actualiser();
}

void ModeleFiltres::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

std::vector<ModeleFiltres::Puce> ModeleFiltres::pucesDuDepot() const {
    std::vector<Puce> puces{{"tout", std::nullopt}};
    if (!depot_)
        return puces;
    const auto& convs = *depot_->convs();
    for (const Service service : depot_->servicesVisibles()) {
        const auto liste = convs.find(service);
        if (liste != convs.end() && !liste->second.empty())
            puces.push_back({std::string(service.nom()), service});
    }
    if (depot_->aDesGroupes())
        puces.push_back({"groupes", std::nullopt});
    return puces;
}

void ModeleFiltres::actualiser() {
    synchroniser(puces_, pucesDuDepot(),
                 [](const Puce& puce) -> std::string_view { return puce.filtre; });
}

int ModeleFiltres::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(puces_.size());
}

QVariant ModeleFiltres::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Puce& puce = puces_[std::size_t(index.row())];
    switch (role) {
    case FiltreRole:
        return enTexte(puce.filtre);
    case LibelleRole:
        if (puce.service)
            return enTexte(puce.service->titre());
        return enTexte(traduire(puce.filtre == "tout" ? "Tout" : "Groupes"));
    case LogoRole:
        return puce.service ? enTexte(puce.service->nom()) : QString();
    }
    return {};
}

QHash<int, QByteArray> ModeleFiltres::roleNames() const {
    return {{FiltreRole, "filtre"}, {LibelleRole, "libelle"}, {LogoRole, "logo"}};
}

} // namespace causoir
