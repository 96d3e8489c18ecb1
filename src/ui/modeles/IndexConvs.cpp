/*
 * Keeps, for each identifier, the places where its conversation sits in the services' lists, each
 * with an order number that outlives shifts of position. reconstruire reads each list again;
 * suivre first finds which lists moved, then returns the identifiers to place again. Both rely on
 * relire, which keeps listes_ (the identifiers as last read) and places_ in agreement.
 */
#include "IndexConvs.hpp"

#include <algorithm>
#include <deque>

namespace causoir {

namespace {

std::size_t rangService(Service service) {
    const auto& tous = Service::tous();
    // A service missing from tous() ranks after all the others.
    return std::size_t(std::ranges::find(tous, service) - tous.begin());
}

} // namespace

void IndexConvs::reconstruire(const Depot::TableConvs& table) {
    // Collected first, because relire adds to and erases from listes_ and so must not run while it
    // is being walked.
    std::vector<Service> services;
    for (const auto& [service, liste] : table)
        services.push_back(service);
    // A service gone from the table is read as an empty list, which drops its places.
    for (const auto& [service, ids] : listes_)
        if (!table.contains(service))
            services.push_back(service);
    std::vector<std::string> ignores;
    for (const Service service : services)
        relire(service, table, ignores);
}

std::vector<std::string> IndexConvs::suivre(const Depot::TableConvs& table,
                                            const ClesChangees& cles) {
    std::vector<std::string> touches(cles.cles().begin(), cles.cles().end());
    // The store only edits in place, erases and appends: a list whose length is the same and
    // whose changed keys are still where they were has moved nothing.
    std::vector<Service> aRelire;
    const auto noter = [&](Service service) {
        if (std::ranges::find(aRelire, service) == aRelire.end())
            aRelire.push_back(service);
    };
    for (const auto& [service, liste] : table) {
        const auto lu = listes_.find(service);
        if (lu == listes_.end() || lu->second.size() != liste.size())
            noter(service);
    }
    for (const auto& [service, ids] : listes_)
        if (!table.contains(service))
            noter(service);
    for (const auto& cle : cles.cles())
        for (const Place& place : places(cle)) {
            // Finds changes that keep the length: with one conversation erased and one appended,
            // the erased key no longer sits at its noted position. The bound is tested before the
            // position is used.
            const auto liste = table.find(place.service);
            if (liste == table.end() || place.position >= liste->second.size() ||
                liste->second[place.position].id != cle)
                noter(place.service);
        }
    // Runs after the checks, since relire changes the places they read.
    for (const Service service : aRelire)
        relire(service, table, touches);
    std::ranges::sort(touches);
    const auto [debut, fin] = std::ranges::unique(touches);
    touches.erase(debut, fin);
    return touches;
}

void IndexConvs::relire(Service service, const Depot::TableConvs& table,
                        std::vector<std::string>& touches) {
    // The former orders of this list, per identifier in list order.
    std::unordered_map<std::string_view, std::deque<std::uint64_t>> anciens;
    // The keys of anciens are views into these strings, so the list is replaced only at the very
    // end.
    auto& ids = listes_[service];
    for (const auto& id : ids) {
        const auto tenues = places_.find(id);
        if (tenues == places_.end())
            continue;
        auto& vecteur = tenues->second;
        for (auto place = vecteur.begin(); place != vecteur.end();)
            if (place->service == service) {
                anciens[id].push_back(place->ordre);
                place = vecteur.erase(place);
            } else
                ++place;
    }

    std::vector<std::string> lus;
    const auto liste = table.find(service);
    if (liste != table.end()) {
        lus.reserve(liste->second.size());
        std::uint64_t dernier = 0;
        bool premier = true;
        for (std::size_t position = 0; position < liste->second.size(); ++position) {
            const std::string& id = liste->second[position].id;
            std::optional<std::uint64_t> ordre;
            if (const auto ancien = anciens.find(id);
                ancien != anciens.end() && !ancien->second.empty()) {
                // Orders are handed back in list order, so an identifier held twice in one list
                // gets its own two back.
                ordre = ancien->second.front();
                ancien->second.pop_front();
            }
            // What came here from further up the list takes an order after all others.
            if (!ordre || (!premier && *ordre <= dernier)) {
                touches.push_back(id);
                ordre = prochain_++;
            }
            places_[id].push_back({service, position, *ordre});
            dernier = *ordre;
            premier = false;
            lus.push_back(id);
        }
    }
    // Identifiers left without a place in any service go, once the list has been filled again.
    for (const auto& [id, restants] : anciens)
        if (const auto tenues = places_.find(id); tenues != places_.end() && tenues->second.empty())
            places_.erase(tenues);
    if (lus.empty())
        listes_.erase(service);
    else
        ids = std::move(lus);
}

std::span<const IndexConvs::Place> IndexConvs::places(std::string_view id) const {
    const auto tenues = places_.find(id);
    if (tenues == places_.end())
        return {};
    // A view into the index, to be used before the next reading of the lists.
    return tenues->second;
}

bool IndexConvs::avant(const Place& a, const Place& b) {
    const auto serviceA = rangService(a.service);
    const auto serviceB = rangService(b.service);
    // Compares orders and not positions: an erased row shifts the positions below it but leaves
    // their orders, so keys taken earlier still compare the same way.
    return serviceA != serviceB ? serviceA < serviceB : a.ordre < b.ordre;
}

} // namespace causoir
