/*
 * Runs the store's link to its server: when a connection starts and stops, and how its news reach
 * the observed fields. A connection needs a configuration and either the foreground or leave to
 * run outside it, which `brancher` checks at each call. News enter through `recevoir`, which
 * judges them by the number of the connection that sent them, then go in order to
 * `appliquerNouvelle`, which updates the link's state or passes server data on.
 */
#include "store/Depot.hpp"

#include "connection/CheminsCache.hpp"
#include "model/Prefixes.hpp"

#include <algorithm>
#include <system_error>
#include <type_traits>
#include <utility>

namespace causoir {

Depot::Depot(StockageConfig& stockage, FabriqueConnexion fabrique, std::filesystem::path baseCaches,
             Horloge horloge)
    : stockage_(stockage)
    , fabrique_(std::move(fabrique))
    , baseCaches_(std::move(baseCaches))
    , horloge_(std::move(horloge))
    , vivant_(std::make_shared<Depot*>(this)) {
    // The callback holds only a weak reference, so an answer that comes after the store is
    // destroyed finds nothing to lock and does nothing.
    stockage_.charger([vivant = std::weak_ptr<Depot*>(vivant_)](std::optional<ConfigServeur> lue) {
        if (const auto depot = vivant.lock())
            (*depot)->recevoirConfig(std::move(lue));
    });
}

void Depot::recevoirConfig(std::optional<ConfigServeur> lue) {
    const Regroupement::Lot lot(regroupement_);
    // A sign-out or a pairing since the store was created decided already.
    if (*configChargee_)
        return;
    configChargee_.definir(true);
    // A configuration set while the read was under way wins over the stored one.
    if (!config_->has_value())
        config_.definir(std::move(lue));
    brancher();
}

Depot::~Depot() {
    // The connection's run task keeps it alive until stopped; a store that is gone must not
    // leave it running.
    if (connexion_)
        connexion_->arreter();
}

void Depot::brancher() {
    const Regroupement::Lot lot(regroupement_);
    if (!config_->has_value() || (!*premierPlan_ && !horsPremierPlan_))
        return;
    if (!connexion_ && fabrique_) {
        const std::weak_ptr<Depot*> vivant = vivant_;
        // The number is fixed in the callback before the connection exists: the first gets 1, and
        // after `debrancher` and `brancher` the next gets 2, so late news from 1 can be told
        // apart.
        auto surNouvelles = [vivant, numero = ++numeroConnexion_](std::vector<Nouvelle> nouvelles) {
            if (const auto depot = vivant.lock())
                (*depot)->recevoir(numero, std::move(nouvelles));
        };
        connexion_ = fabrique_(**config_, std::move(surNouvelles));
    }
    // The connection takes its own lock around starting its run loop.
    if (connexion_)
        connexion_->demarrer();
}

void Depot::debrancher() {
    const Regroupement::Lot lot(regroupement_);
    // The member is already null while `arreter` runs, so news delivered meanwhile count as coming
    // from a stopped connection.
    if (connexion_)
        std::exchange(connexion_, nullptr)->arreter();
    if (config_->has_value())
        etatLien_.definir(EtatLien::aucun);
}

void Depot::oublier() {
    const Regroupement::Lot lot(regroupement_);
    // If connections 1 to 3 were made, this becomes 3: whatever they still deliver is dropped,
    // while the next one, numbered 4, is heard.
    oublieesJusqua_ = numeroConnexion_;
    if (connexion_)
        std::exchange(connexion_, nullptr)->arreter();
    // Must come before `config_` is emptied, since the cache's directory is found from its
    // address. A failed deletion is ignored and the sign-out goes on.
    if (const auto& config = *config_) {
        std::error_code ignoree;
        std::filesystem::remove_all(repertoireCache(baseCaches_, config->adresse), ignoree);
    }
    stockage_.effacer();

    configChargee_.definir(true); // an answer still on its way would bring the old one back
    config_.definir(std::nullopt);
    etatLien_.definir(EtatLien::aucun);
    erreurLien_.definir(std::nullopt);
    const auto vider = [](auto& champ) { champ.definir({}); };
    vider(services_);
    vider(etats_);
    vider(comptes_);
    conversations_.vider();
    vider(avatars_);
    fils_.vider();
    medias_.vider();
    preferences_.oublier();
    ouverte_.definir(std::nullopt);
}

void Depot::appliquerNouvelle(Nouvelle nouvelle) {
    const Regroupement::Lot lot(regroupement_);
    std::visit(
        [this](auto&& cas) {
            using Cas = std::decay_t<decltype(cas)>;
            if constexpr (std::is_same_v<Cas, nouvelle::Cherche>) {
                etatLien_.definir(cas.premiere ? EtatLien::connexion : EtatLien::reconnexion);
                // Remembered until the next `Branche`, which alone uses it up; a `Coupe` does not
                // set it.
                reconnexion_ = !cas.premiere;
            } else if constexpr (std::is_same_v<Cas, nouvelle::Branche>) {
                etatLien_.definir(EtatLien::branche);
                erreurLien_.definir(std::nullopt);
                services_.definir(std::move(cas.services));
                // Reading the flag also clears it, so the lists are asked for once per
                // reconnection and not on a first connection.
                if (std::exchange(reconnexion_, false))
                    redemanderListes();
                if (const auto& ouverte = *ouverte_)
                    demanderMessages(*ouverte);
            } else if constexpr (std::is_same_v<Cas, nouvelle::Erreur>) {
                erreurLien_.definir(std::move(cas.texte));
            } else if constexpr (std::is_same_v<Cas, nouvelle::Evenement>) {
                // An event whose service name is not recognised is dropped.
                if (const auto service = Service::depuisNom(cas.svc))
                    appliquerEvenement(prefixerIds(std::move(cas.evt), *service), *service);
            } else if constexpr (std::is_same_v<Cas, nouvelle::Marques>) {
                appliquerMarques(cas.marques);
            } else {
                // A new kind of news without its own branch stops the build here.
                static_assert(std::is_same_v<Cas, nouvelle::Coupe>);
                etatLien_.definir(EtatLien::reconnexion);
            }
        },
        std::move(nouvelle));
}

void Depot::appliquerNouvelles(std::vector<Nouvelle> nouvelles) {
    const Regroupement::Lot lot(regroupement_);
    for (auto& nouvelle : nouvelles)
        appliquerNouvelle(std::move(nouvelle));
}

void Depot::recevoir(std::uint64_t numero, std::vector<Nouvelle> nouvelles) {
    // The number alone is not enough: after `debrancher` it still matches, but there is no
    // connection any more.
    if (connexion_ && numero == numeroConnexion_)
        return appliquerNouvelles(std::move(nouvelles));
    if (numero <= oublieesJusqua_)
        return;
    // The server's data stays good after its connection stopped; what it says of its link
    // no longer describes the current one.
    std::erase_if(nouvelles, [](const Nouvelle& nouvelle) {
        return !std::holds_alternative<nouvelle::Evenement>(nouvelle) &&
               !std::holds_alternative<nouvelle::Marques>(nouvelle);
    });
    appliquerNouvelles(std::move(nouvelles));
}

void Depot::appliquerMarques(const boost::json::object& marques) {
    const Regroupement::Lot lot(regroupement_);
    preferences_.appliquer(marques);
}

bool Depot::enSourdine(const std::string& conv) const {
    return preferences_.enSourdine(conv, horloge_());
}

bool Depot::modifierConv(std::string_view conv, const std::function<bool(Conv&)>& changer) {
    // The identifier itself decides which service's list is searched, so a conversation held in
    // another service's list is not reached.
    return conversations_.modifier(Service::pourId(conv), std::string(conv), changer);
}

} // namespace causoir
