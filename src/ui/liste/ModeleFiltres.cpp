/*
 * Builds the chips of the filter bar and avoids doing so when a change cannot affect them.
 * actualiser counts the large conversations from nothing, while suivreConvs corrects the counts
 * for the changed identifiers alone. Both may end in placerPuces, which compares the new chips
 * with the shown ones and passes on a real difference. The counts in grandes_ and
 * grandesPubliques_ must stay in step, since the short path adds differences to them.
 */
#include "ModeleFiltres.hpp"

#include "localization/Traduction.hpp"
#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <algorithm>

namespace causoir {

ModeleFiltres::ModeleFiltres(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] { toutesChangees({LibelleRole}); }) {}

void ModeleFiltres::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        // The private list is followed with a full count because recompter judges old and new
        // counts by the same present list; a change of that list would make its difference wrong.
        const auto suivre = [this](const auto& champ) {
            abonnements_.push_back(champ.observer([this] { actualiser(); }));
        };
        suivre(depot_->services());
        suivre(depot_->ordreServices());
        suivre(depot_->privees());
        abonnements_.push_back(
            depot_->convs().observerCles([this](const ClesChangees& cles) { suivreConvs(cles); }));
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
    // The first chip is there even without a store.
    std::vector<Puce> puces{{"tout", std::nullopt}};
    if (!depot_)
        return puces;
    const auto& convs = *depot_->convs();
    for (const Service service : depot_->servicesVisibles()) {
        const auto liste = convs.find(service);
        if (liste != convs.end() && !liste->second.empty())
            puces.push_back({std::string(service.nom()), service});
    }
    if (grandesPubliques_ > 0)
        puces.push_back({"groupes", std::nullopt});
    return puces;
}

void ModeleFiltres::actualiser() {
    grandes_.clear();
    grandesPubliques_ = 0;
    if (depot_) {
        for (const auto& [service, liste] : *depot_->convs())
            for (const Conv& conv : liste)
                if (conv.large)
                    ++grandes_[conv.id];
        for (const auto& [id, nombre] : grandes_)
            if (!depot_->privees()->contains(id))
                grandesPubliques_ += nombre;
    }
    placerPuces();
}

void ModeleFiltres::suivreConvs(const ClesChangees& cles) {
    if (cles.toutes()) {
        actualiser();
        return;
    }
    for (const auto& id : cles.cles())
        recompter(id);
    // Most changes of conversations leave the chips as they are.
    if (attendusDesConvs() != attendus_)
        placerPuces();
}

void ModeleFiltres::recompter(const std::string& id) {
    const auto& conversations = depot_->conversations();
    const int nombre =
        int(std::ranges::count_if(conversations.places(id), [&](const Conversations::Place& tenue) {
            return conversations.conv(tenue).large;
        }));
    const auto tenu = grandes_.find(id);
    const int avant = tenu == grandes_.end() ? 0 : tenu->second;
    if (nombre == avant)
        return;
    // Only the difference is added: from 2 large ones to 1 takes 1 off the total.
    if (!depot_->privees()->contains(id))
        grandesPubliques_ += nombre - avant;
    // The iterator is valid here: a count of 0 that differs from the former one means that the
    // former was above 0, so an entry was found.
    if (nombre == 0)
        grandes_.erase(tenu);
    else
        grandes_[id] = nombre;
}

std::uint32_t ModeleFiltres::attendusDesConvs() const {
    // Says whether public large ones exist, not how many: going from 3 to 2 changes no chip.
    std::uint32_t attendus = grandesPubliques_ > 0 ? 1 : 0;
    if (!depot_)
        return attendus;
    for (const auto& [service, liste] : *depot_->convs())
        if (!liste.empty())
            attendus |= 2U << service.cas;
    return attendus;
}

void ModeleFiltres::placerPuces() {
    // Stored even when the chips turn out equal, so the next change is compared with the present
    // state.
    attendus_ = attendusDesConvs();
    auto puces = pucesDuDepot();
    if (std::ranges::equal(puces, puces_))
        return;
    // The filter text identifies a chip, so it must be unique among them.
    synchroniser(puces_, std::move(puces),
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
