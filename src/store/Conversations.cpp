/*
 * Keeps one list of conversations per service in an observed table, with an index that must change
 * in step with it. Each list position has a number in `enOrdre`, strictly increasing along the
 * list, so a Place (service and number) still finds its conversation after others are removed.
 * `numeros` maps an identifier to the number of its first position, and `ailleurs_` records which
 * services other than the one given by Service::pourId hold an identifier. Changes go through the
 * table's modifying methods, whose returned flag decides whether observers are told.
 */
#include "store/Conversations.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace causoir {

namespace {

std::uint16_t bit(Service service) {
    // The mask has 16 bits, so `cas` must stay below 16 for a service to have a bit.
    return std::uint16_t(1U << service.cas);
}

// Binary search, valid only because `enOrdre` is sorted. An absent number gives the position where
// it would go: in {4, 7, 9}, 7 gives 1, 8 gives 2 and 10 gives 3, the size.
std::size_t positionDe(const std::vector<std::uint64_t>& enOrdre, std::uint64_t numero) {
    return std::size_t(std::ranges::lower_bound(enOrdre, numero) - enOrdre.begin());
}

} // namespace

// Within one service, the order of numbers is the order of the list.
bool Conversations::Place::avant(const Place& a, const Place& b) {
    return a.service.cas != b.service.cas ? a.service.cas < b.service.cas : a.numero < b.numero;
}

Conversations::Conversations(Regroupement& regroupement)
    : table_(regroupement) {}

std::optional<std::size_t> Conversations::position(Service service, std::string_view id) const {
    const auto index = index_.find(service);
    if (index == index_.end())
        return std::nullopt;
    const auto numero = index->second.numeros.find(id);
    if (numero == index->second.numeros.end())
        return std::nullopt;
    return positionDe(index->second.enOrdre, numero->second);
}

// The pointer leads into the list's vector, so it must not be kept across a change to that list.
const Conv* Conversations::trouver(Service service, std::string_view id) const {
    const auto position = this->position(service, id);
    return position ? &table_->at(service)[*position] : nullptr;
}

std::vector<Conversations::Place> Conversations::places(std::string_view id) const {
    std::vector<Place> places;
    // The service that the identifier itself points to is always tried, because `noterAilleurs`
    // never records it; the lookups below settle whether it really holds the conversation.
    auto services = bit(Service::pourId(id));
    if (const auto autres = ailleurs_.find(id); autres != ailleurs_.end())
        services |= autres->second;
    for (const Service service : Service::tous()) {
        if ((services & bit(service)) == 0)
            continue;
        const auto index = index_.find(service);
        if (index == index_.end())
            continue;
        const auto numero = index->second.numeros.find(id);
        if (numero == index->second.numeros.end())
            continue;
        places.push_back({service, numero->second});
        if (index->second.repetes == 0)
            continue;
        // Rare: a list that repeats identifiers is walked on from the first one.
        const auto& liste = table_->at(service);
        const auto& enOrdre = index->second.enOrdre;
        for (auto position = positionDe(enOrdre, numero->second) + 1; position < liste.size();
             ++position)
            if (liste[position].id == id)
                places.push_back({service, enOrdre[position]});
    }
    return places;
}

std::span<const std::uint64_t> Conversations::numeros(Service service) const {
    const auto index = index_.find(service);
    if (index == index_.end())
        return {};
    return index->second.enOrdre;
}

// Requires a place that still exists: the search does not check that the number was found. Use
// `trouver` for a place that may have gone.
const Conv& Conversations::conv(const Place& place) const {
    return table_->at(place.service)[positionDe(index_.at(place.service).enOrdre, place.numero)];
}

const Conv* Conversations::trouver(const Place& place) const {
    const auto index = index_.find(place.service);
    if (index == index_.end())
        return nullptr;
    const auto& enOrdre = index->second.enOrdre;
    const auto position = positionDe(enOrdre, place.numero);
    // Both tests are needed: a removed number lands on the next higher one, or on the end when it
    // was the greatest.
    if (position == enOrdre.size() || enOrdre[position] != place.numero)
        return nullptr;
    return &table_->at(place.service)[position];
}

void Conversations::remplacerListe(Service service, std::vector<Conv> liste) {
    table_.modifierTout([&](Table& table) {
        const auto [entree, cree] = table.try_emplace(service);
        // A service seen for the first time counts as a change even with an empty list, since the
        // table gains an entry.
        if (!cree && entree->second == liste)
            return false;
        // Old identifiers are released before new ones are noted; the other order would clear the
        // bit of a conversation present in both lists.
        for (const Conv& conv : entree->second)
            noterAilleurs(service, conv.id, false);
        for (const Conv& conv : liste)
            noterAilleurs(service, conv.id, true);
        // Must run before the move below, as it matches the old list with the new one.
        indexer(service, entree->second, liste);
        entree->second = std::move(liste);
        return true;
    });
}

// Moves the conversation to the end of the list under a fresh number, whether or not it was there.
// An archived one is only taken out.
void Conversations::placer(Service service, Conv conv) {
    const auto id = conv.id;
    table_.modifier(id, [&](Table& table) {
        const auto [entree, cree] = table.try_emplace(service);
        auto& liste = entree->second;
        auto& index = index_[service];
        bool retiree = false;
        // Loops because a list may repeat an identifier; each pass removes the first occurrence
        // left. Afterwards `numeros` has no entry for it, which the `emplace` below relies on.
        while (const auto position = this->position(service, id)) {
            oter(liste, index, *position);
            retiree = true;
        }
        noterAilleurs(service, id, !conv.archived);
        if (conv.archived)
            return cree || retiree;
        index.numeros.emplace(id, prochain_);
        index.enOrdre.push_back(prochain_++);
        liste.push_back(std::move(conv));
        return true;
    });
}

// The service keeps its entry in the table even when its list becomes empty; `retirerService`
// removes the entry itself.
void Conversations::retirer(Service service, const std::string& id) {
    table_.modifier(id, [&](Table& table) {
        const auto liste = table.find(service);
        if (liste == table.end())
            return false;
        bool retiree = false;
        while (const auto position = this->position(service, id)) {
            oter(liste->second, index_.at(service), *position);
            retiree = true;
        }
        noterAilleurs(service, id, false);
        return retiree;
    });
}

void Conversations::retirerService(Service service) {
    table_.modifierTout([&](Table& table) {
        const auto liste = table.find(service);
        if (liste == table.end())
            return false;
        // Done while the list still exists, as it is the source of the identifiers to release.
        for (const Conv& conv : liste->second)
            noterAilleurs(service, conv.id, false);
        table.erase(liste);
        return true;
    });
    index_.erase(service);
}

void Conversations::vider() {
    table_.definir({});
    index_.clear();
    ailleurs_.clear();
}

// With `cas` 1 and 3 both holding an identifier away from its own service, the mask is 2 + 8 = 10.
// Releasing 1 leaves 8; releasing 3 leaves 0, and the entry is erased.
void Conversations::noterAilleurs(Service service, std::string_view id, bool tenu) {
    if (service == Service::pourId(id))
        return;
    auto autres = ailleurs_.find(id);
    if (autres == ailleurs_.end()) {
        if (!tenu)
            return;
        autres = ailleurs_.try_emplace(std::string(id), 0).first;
    }
    if (tenu)
        autres->second |= bit(service);
    else
        autres->second &= std::uint16_t(~bit(service));
    if (autres->second == 0)
        ailleurs_.erase(autres);
}

// `changer` must leave the identifier alone, since neither the index nor `ailleurs_` is updated
// here. An unknown conversation returns false and notifies nobody.
bool Conversations::modifier(Service service, const std::string& id,
                             const std::function<bool(Conv&)>& changer) {
    return table_.modifier(id, [&](Table& table) {
        const auto position = this->position(service, id);
        return position && changer(table.at(service)[*position]);
    });
}

// Renumbers a list while keeping as many former numbers as the increasing order allows. If A, B, C
// had 1, 2, 3 and the new order is B, A, C with `prochain_` at 4, B keeps 2, A takes 4 because 1
// is not above 2, and C takes 5 because 3 is not above 4.
void Conversations::indexer(Service service, const std::vector<Conv>& ancienne,
                            const std::vector<Conv>& nouvelle) {
    auto& index = index_[service];
    // Per identifier, its former numbers, the earliest last.
    std::unordered_map<std::string_view, std::vector<std::uint64_t>> anciens;
    anciens.reserve(ancienne.size());
    // Walking backwards leaves the earliest number at the back of each vector, where it is popped
    // first. The map's keys are views into `ancienne`, which must stay unchanged until the end.
    for (std::size_t position = std::min(ancienne.size(), index.enOrdre.size()); position-- > 0;)
        anciens[ancienne[position].id].push_back(index.enOrdre[position]);
    index.numeros.clear();
    index.enOrdre.clear();
    index.repetes = 0;
    index.numeros.reserve(nouvelle.size());
    index.enOrdre.reserve(nouvelle.size());
    std::optional<std::uint64_t> dernier;
    for (const Conv& conv : nouvelle) {
        std::optional<std::uint64_t> numero;
        if (const auto ancien = anciens.find(conv.id);
            ancien != anciens.end() && !ancien->second.empty()) {
            numero = ancien->second.back();
            // Each former number is used once, so a repeated identifier takes its next one.
            ancien->second.pop_back();
        }
        // What now comes after a conversation it used to precede takes a number after all.
        if (!numero || (dernier && *numero <= *dernier))
            numero = prochain_++;
        // A repeated identifier keeps the number of its first position, as a walk of the
        // list finds that one.
        if (!index.numeros.try_emplace(conv.id, *numero).second)
            ++index.repetes;
        index.enOrdre.push_back(*numero);
        dernier = numero;
    }
}

// Expects the first position of its identifier, as `position` gives it. The caller updates
// `ailleurs_`.
void Conversations::oter(std::vector<Conv>& liste, Index& index, std::size_t position) {
    const auto debut = liste.begin() + std::ptrdiff_t(position);
    const std::string id = std::move(debut->id);
    liste.erase(debut);
    index.enOrdre.erase(index.enOrdre.begin() + std::ptrdiff_t(position));
    // A repeat further down the list becomes the one found.
    const auto repetee =
        std::ranges::find(liste.begin() + std::ptrdiff_t(position), liste.end(), id, &Conv::id);
    if (repetee == liste.end()) {
        index.numeros.erase(id);
    } else {
        // With numbers {3, 5, 8} and X at positions 0 and 2, removing the first leaves {5, 8}, and
        // X is now found under 8.
        index.numeros[id] = index.enOrdre[std::size_t(repetee - liste.begin())];
        --index.repetes;
    }
}

} // namespace causoir
