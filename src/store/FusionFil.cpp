#include "store/FusionFil.hpp"

#include "localization/Traduction.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace causoir {

namespace {

// Whether two times are less than `limite` apart, without overflow at the ends of the range.
bool procheDe(std::int64_t a, std::int64_t b, std::int64_t limite) {
    const auto ecart = a >= b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                              : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    return ecart < static_cast<std::uint64_t>(limite);
}

// Where one message of the merged thread comes from. Merging plans with these first so that
// a thread of thousands of messages is moved at most once, and not at all when nothing changes.
struct Place {
    std::int64_t time;
    std::uint32_t indice;
    bool dePage;
};

bool avant(const Place& a, const Place& b) {
    return a.time < b.time;
}

std::vector<Place> planFusion(const Fil& fil, const Fil& page, bool depuisCache) {
    std::vector<Place> propre;
    std::unordered_set<std::string_view> idsPage;
    std::unordered_set<std::string_view> tmpIdsPage;
    auto debut = std::numeric_limits<std::int64_t>::max();
    auto fin = std::numeric_limits<std::int64_t>::min();
    for (std::uint32_t i = 0; i < page.size(); ++i) {
        const Msg& message = page[i];
        if (message.enAttente() || !idsPage.insert(message.id).second)
            continue;
        propre.push_back({message.time, i, true});
        if (!message.tmpId.empty())
            tmpIdsPage.insert(message.tmpId);
        debut = std::min(debut, message.time);
        fin = std::max(fin, message.time);
    }

    std::vector<Place> gardes;
    std::vector<Place> enAttente;
    gardes.reserve(fil.size());
    for (std::uint32_t i = 0; i < fil.size(); ++i) {
        const Msg& tenu = fil[i];
        if (idsPage.contains(tenu.id))
            continue;
        if (!tenu.tmpId.empty() && tmpIdsPage.contains(tenu.tmpId))
            continue;
        if (tenu.enAttente()) {
            const bool confirme = std::ranges::any_of(
                propre, [&](const Place& place) { return memeEnvoi(tenu, page[place.indice]); });
            if (!confirme)
                enAttente.push_back({tenu.time, i, false});
        } else if (tenu.time < debut || tenu.time > fin || depuisCache) {
            gardes.push_back({tenu.time, i, false});
        }
    }

    // A stable sort of the page followed by the kept messages, done as a merge because the
    // held thread is almost always in order already.
    std::ranges::stable_sort(propre, avant);
    if (!std::ranges::is_sorted(gardes, avant))
        std::ranges::stable_sort(gardes, avant);
    std::vector<Place> plan;
    plan.reserve(propre.size() + gardes.size() + enAttente.size());
    std::ranges::merge(propre, gardes, std::back_inserter(plan), avant);
    plan.insert(plan.end(), enAttente.begin(), enAttente.end());
    return plan;
}

Fil construire(const std::vector<Place>& plan, const Fil& fil, const Fil& page) {
    Fil resultat;
    resultat.reserve(plan.size());
    for (const Place& place : plan)
        resultat.push_back((place.dePage ? page : fil)[place.indice]);
    return resultat;
}

// How many messages at the front of the held thread stay where they are.
std::size_t prefixeEnPlace(const std::vector<Place>& plan) {
    std::size_t n = 0;
    while (n < plan.size() && !plan[n].dePage && plan[n].indice == n)
        ++n;
    return n;
}

bool inchange(const std::vector<Place>& plan, std::size_t debut, const Fil& fil, const Fil& page) {
    if (plan.size() != fil.size())
        return false;
    for (std::size_t i = debut; i < plan.size(); ++i) {
        const Place& place = plan[i];
        if ((place.dePage ? page : fil)[place.indice] != fil[i])
            return false;
    }
    return true;
}

} // namespace

bool memeEnvoi(const Msg& enAttente, const Msg& confirme) {
    return confirme.fromMe && confirme.text == enAttente.text &&
           confirme.attachments.size() == enAttente.attachments.size() &&
           procheDe(confirme.time, enAttente.time, ecartMemeEnvoiMs);
}

Fil fusionnerPage(const Fil& fil, const Fil& page, bool depuisCache) {
    return construire(planFusion(fil, page, depuisCache), fil, page);
}

bool fusionnerDans(Fil& fil, Fil page, bool depuisCache) {
    const auto plan = planFusion(fil, page, depuisCache);
    // A page of the latest messages changes the end of the thread: only that end is rebuilt.
    // The rest of the plan refers to held messages past `debut` only.
    const auto debut = prefixeEnPlace(plan);
    if (inchange(plan, debut, fil, page))
        return false;
    Fil fin;
    fin.reserve(plan.size() - debut);
    for (auto place = plan.begin() + static_cast<std::ptrdiff_t>(debut); place != plan.end();
         ++place)
        fin.push_back(std::move((place->dePage ? page : fil)[place->indice]));
    fil.erase(fil.begin() + static_cast<std::ptrdiff_t>(debut), fil.end());
    fil.insert(fil.end(), std::make_move_iterator(fin.begin()), std::make_move_iterator(fin.end()));
    return true;
}

bool placerMessage(Fil& fil, Msg message) {
    const auto deLEnvoi = [&](const Msg& tenu) {
        return !message.tmpId.empty() && tenu.tmpId == message.tmpId;
    };
    bool change = false;
    // The held copy keeps its row: the pending one would bring the identifier a second time.
    // A confirmed message of the same client identifier has an identifier of its own and stays.
    if (std::ranges::find(fil, message.id, &Msg::id) != fil.end())
        change = std::erase_if(
                     fil, [&](const Msg& tenu) { return tenu.enAttente() && deLEnvoi(tenu); }) > 0;
    auto pareil = std::ranges::find(fil, message.id, &Msg::id);
    if (pareil == fil.end())
        pareil = std::ranges::find_if(fil, [&](const Msg& tenu) {
            return deLEnvoi(tenu) || (tenu.enAttente() && memeEnvoi(tenu, message));
        });
    if (pareil == fil.end()) {
        fil.push_back(std::move(message));
        change = true;
    } else if (*pareil != message) {
        *pareil = std::move(message);
        change = true;
    }
    return ordonnerFil(fil) || change;
}

bool ordonnerFil(Fil& fil) {
    const auto plusTot = [](const Msg& a, const Msg& b) { return a.time < b.time; };
    const auto premierEnAttente = std::ranges::find_if(fil, &Msg::enAttente);
    if (std::ranges::all_of(premierEnAttente, fil.end(), &Msg::enAttente) &&
        std::is_sorted(fil.begin(), premierEnAttente, plusTot))
        return false;
    const auto enAttente =
        std::ranges::stable_partition(fil, [](const Msg& message) { return !message.enAttente(); });
    std::stable_sort(fil.begin(), enAttente.begin(), plusTot);
    return true;
}

std::string libellePieces(const Msg& message) {
    const bool image = std::ranges::any_of(
        message.attachments, [](const Piece& piece) { return piece.mime.starts_with("image/"); });
    return traduire(image ? "📷 Photo" : "📎 Pièce jointe");
}

} // namespace causoir
