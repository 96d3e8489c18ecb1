// The queries that build the conversation lists: pure reads of the fields, computed anew at
// each call.
#include "store/Depot.hpp"

#include <algorithm>
#include <limits>

namespace causoir {

namespace {

constexpr std::int64_t unJourMs = 86'400'000;

// The oldest time the list of all services still shows; none when nothing is hidden by age.
std::optional<std::int64_t> limiteJours(std::int64_t maintenant, std::int64_t jours) {
    // Zero or negative days set no limit, which differs from a limit at the smallest time only in
    // being absent.
    if (jours <= 0)
        return std::nullopt;
    // Saturated: a huge number of days hides nothing rather than wrapping around. Unsigned, as
    // the span from the smallest time to now does not fit a signed integer.
    constexpr auto minimum = std::numeric_limits<std::int64_t>::min();
    // The distance from the smallest time to now, exact in unsigned arithmetic. With now at 0 it
    // is 2^63, so any number of days above 106,751,991,167 saturates.
    const auto jusquaMaintenant = std::uint64_t(maintenant) - std::uint64_t(minimum);
    if (std::uint64_t(jours) > jusquaMaintenant / unJourMs)
        return minimum;
    // The test above keeps the product from overflowing. With now at 10,000,000,000 and 30 days,
    // 2,592,000,000 is taken off and the limit is 7,408,000,000.
    return std::int64_t(std::uint64_t(maintenant) - std::uint64_t(jours) * unJourMs);
}

} // namespace

// The pointers lead into the store's own lists and hold only until those change, so callers use
// them at once and keep none. The lists come in the order of Service::tous().
std::vector<const std::vector<Conv>*> Depot::listesPresentes() const {
    std::vector<const std::vector<Conv>*> listes;
    // Each present service once, even if the server named it twice.
    for (const Service service : Service::tous()) {
        const auto liste = convs()->find(service);
        if (liste != convs()->end() &&
            std::ranges::find(*services_, service.nom()) != services_->end())
            listes.push_back(&liste->second);
    }
    return listes;
}

// Only the list of all services hides by age. The clock is read here, and liste calls this once,
// so all its rows are judged against the same limit.
std::optional<std::int64_t> Depot::limiteAge(const Filtre& filtre) const {
    return filtre.cas() == Filtre::Cas::tout ? limiteJours(horloge_(), *cacherApresJours())
                                             : std::nullopt;
}

// Gives in one answer whether the conversation shows under the filter and where it sorts; none
// means it does not show. Both liste and placeDans go through here, so a single conversation is
// judged by the same rule as the whole list.
std::optional<PlaceListe> Depot::placeSelon(const Filtre& filtre, const Conv& conv,
                                            std::size_t epingle, std::optional<std::int64_t> limite,
                                            const RechercheListe& recherche) const {
    // These exclusions come before the filter and the pin, so a pinned conversation that is
    // archived, private or spam still does not show.
    if (conv.archived || privees()->contains(conv.id) || spam()->contains(conv.id) ||
        archivesCausoir()->contains(conv.id))
        return std::nullopt;
    const PlaceListe place{.epingle = epingle, .time = conv.time};
    bool retenue = false;
    switch (filtre.cas()) {
    case Filtre::Cas::tout:
        // Large conversations belong to the groups filter alone. With a limit of 7,408,000,000, a
        // conversation last active one millisecond earlier is hidden, unless it is unread or
        // pinned.
        retenue =
            !conv.large && (!limite || conv.time >= *limite || conv.unread || place.epinglee());
        break;
    case Filtre::Cas::groupes:
        retenue = conv.large;
        break;
    case Filtre::Cas::service:
        // The filter must carry a service in this case, as it is dereferenced without a test.
        retenue = !conv.large && Service::pourId(conv.id) == *filtre.service();
        break;
    }
    // Last: folding the texts costs the most.
    return retenue && recherche.retient(conv) ? std::optional(place) : std::nullopt;
}

std::optional<PlaceListe> Depot::placeDans(const Filtre& filtre, Service service, const Conv& conv,
                                           const RechercheListe& recherche) const {
    if (std::ranges::find(*services_, service.nom()) == services_->end())
        return std::nullopt;
    // The first occurrence in the pins counts.
    const auto epingle = std::ranges::find(*epingles(), conv.id);
    return placeSelon(filtre, conv,
                      epingle == epingles()->end() ? PlaceListe::nonEpinglee
                                                   : std::size_t(epingle - epingles()->begin()),
                      limiteAge(filtre), recherche);
}

std::vector<Conv> Depot::liste(const Filtre& filtre, const RechercheListe& recherche) const {
    // Pin rank by identifier: the first occurrence in `epingles` counts.
    std::unordered_map<std::string_view, std::size_t> rangs;
    // The keys are views of the pin texts, which stay unchanged during this call. Pins a, b, a
    // give a rank 0 and b rank 1, since try_emplace keeps the first.
    rangs.reserve(epingles()->size());
    for (std::size_t rang = 0; rang < epingles()->size(); ++rang)
        rangs.try_emplace((*epingles())[rang], rang);
    const auto limite = limiteAge(filtre);

    struct Rangee {
        const Conv* conv;
        PlaceListe place;
    };
    std::vector<Rangee> rangees;
    for (const auto* liste : listesPresentes())
        for (const Conv& conv : *liste) {
            const auto trouve = rangs.find(conv.id);
            const auto rang = trouve == rangs.end() ? PlaceListe::nonEpinglee : trouve->second;
            if (const auto place = placeSelon(filtre, conv, rang, limite, recherche))
                rangees.push_back({&conv, *place});
        }

    // Stable, so rows whose places compare equal keep the order of the services, then that of each
    // list. Rows hold pointers, so no conversation is copied until the order is settled.
    std::ranges::stable_sort(rangees, [](const Rangee& a, const Rangee& b) {
        return PlaceListe::avant(a.place, b.place);
    });
    std::vector<Conv> resultat;
    resultat.reserve(rangees.size());
    for (const Rangee& rangee : rangees)
        resultat.push_back(*rangee.conv);
    return resultat;
}

std::vector<Service> Depot::servicesVisibles() const {
    std::vector<Service> presents;
    for (const Service service : Service::tous())
        if (std::ranges::find(*services_, service.nom()) != services_->end())
            presents.push_back(service);
    return Service::ordonnes(*ordreServices(), presents);
}

bool Depot::aDesGroupes() const {
    // Asks only whether a large conversation that is not private is held, in any service's list;
    // the other exclusions of placeSelon play no part.
    return std::ranges::any_of(*convs(), [this](const auto& entree) {
        return std::ranges::any_of(entree.second, [this](const Conv& conv) {
            return conv.large && !privees()->contains(conv.id);
        });
    });
}

std::optional<Conv> Depot::trouverConv(std::string_view conv) const {
    // The caller gets a copy, which stays valid when the lists change afterwards.
    if (const Conv* trouvee = conversations_.trouver(Service::pourId(conv), conv))
        return *trouvee;
    return std::nullopt;
}

// Followed means shown in the list of all services or among the groups, and not muted. The age
// limit applies too: an old, unpinned conversation with mentions but not marked unread is not
// counted.
bool Depot::suivie(const Conv& conv) const {
    const auto service = Service::pourId(conv.id);
    return (placeDans(Filtre::tout(), service, conv) ||
            placeDans(Filtre::groupes(), service, conv)) &&
           !enSourdine(conv.id);
}

// Counts conversations, not messages: five mentions in one add 1. The cheap test on the flags runs
// first, since suivie searches the pins and the services.
std::size_t Depot::nonLues() const {
    std::size_t nombre = 0;
    for (const auto* liste : listesPresentes())
        for (const Conv& conv : *liste)
            if ((conv.unread || conv.mentions > 0) && suivie(conv))
                ++nombre;
    return nombre;
}

} // namespace causoir
