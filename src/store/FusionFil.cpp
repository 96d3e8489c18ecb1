#include "store/FusionFil.hpp"

#include "localization/Traduction.hpp"

#include <algorithm>
#include <boost/unordered/unordered_flat_set.hpp>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace causoir {

namespace {

// Whether two times are less than `limite` apart, without overflow at the ends of the range.
bool procheDe(std::int64_t a, std::int64_t b, std::int64_t limite) {
    const auto ecart = a >= b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                              : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    return ecart < static_cast<std::uint64_t>(limite);
}

bool plusTot(const Msg& a, const Msg& b) {
    return a.time < b.time;
}

// The page without what reads as pending (it has no identifier of its own on the server: held,
// it would show as being sent for ever) and without repeated identifiers, the first kept.
std::vector<Msg> nettoyer(std::vector<Msg> page) {
    // Decided before anything moves: the seen identifiers are views into the page.
    std::vector<bool> garder(page.size());
    {
        boost::unordered_flat_set<std::string_view> vus;
        vus.reserve(page.size());
        for (std::size_t i = 0; i < page.size(); ++i)
            garder[i] = !page[i].enAttente() && vus.insert(page[i].id).second;
    }
    std::size_t gardes = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (!garder[i])
            continue;
        if (gardes != i)
            page[gardes] = std::move(page[i]);
        ++gardes;
    }
    page.erase(page.begin() + static_cast<std::ptrdiff_t>(gardes), page.end());
    return page;
}

// The confirmed messages of a thread in order, [0, fin), as a sorted range of positions.
std::size_t premierA(const Fil& fil, std::size_t fin, std::int64_t time, bool apres) {
    const auto debut = fil.begin();
    const auto borne = debut + static_cast<std::ptrdiff_t>(fin);
    const Msg cle{.time = time};
    const auto trouve = apres ? std::upper_bound(debut, borne, cle, plusTot)
                              : std::lower_bound(debut, borne, cle, plusTot);
    return static_cast<std::size_t>(trouve - debut);
}

// Where one message of the merged thread comes from. Merging plans with these first so that
// the thread is moved only from the first position that changes, and not at all when nothing
// does.
struct Place {
    std::int64_t time;
    std::uint32_t indice;
    bool dePage;
};

bool avant(const Place& a, const Place& b) {
    return a.time < b.time;
}

// The merged thread from position `debut` of the held one on; the held messages before it
// stay as they are.
std::vector<Place> planFusion(const Fil& fil, std::size_t debut, const std::vector<Msg>& propre,
                              bool depuisCache) {
    std::vector<Place> page;
    boost::unordered_flat_set<std::string_view> idsPage;
    boost::unordered_flat_set<std::string_view> tmpIdsPage;
    auto premier = std::numeric_limits<std::int64_t>::max();
    auto dernier = std::numeric_limits<std::int64_t>::min();
    page.reserve(propre.size());
    idsPage.reserve(propre.size());
    for (std::uint32_t i = 0; i < propre.size(); ++i) {
        const Msg& message = propre[i];
        page.push_back({message.time, i, true});
        idsPage.insert(message.id);
        if (!message.tmpId.empty())
            tmpIdsPage.insert(message.tmpId);
        premier = std::min(premier, message.time);
        dernier = std::max(dernier, message.time);
    }

    std::vector<Place> gardes;
    std::vector<Place> enAttente;
    gardes.reserve(fil.size() - debut);
    for (auto i = static_cast<std::uint32_t>(debut); i < fil.size(); ++i) {
        const Msg& tenu = fil[i];
        if (idsPage.contains(tenu.id))
            continue;
        if (!tenu.tmpId.empty() && tmpIdsPage.contains(tenu.tmpId))
            continue;
        if (tenu.enAttente()) {
            const bool confirme = std::ranges::any_of(
                propre, [&](const Msg& message) { return memeEnvoi(tenu, message); });
            if (!confirme)
                enAttente.push_back({tenu.time, i, false});
        } else if (tenu.time < premier || tenu.time > dernier || depuisCache) {
            gardes.push_back({tenu.time, i, false});
        }
    }

    // A stable sort of the page followed by the kept messages, done as a merge because the
    // held thread is almost always in order already.
    std::ranges::stable_sort(page, avant);
    if (!std::ranges::is_sorted(gardes, avant))
        std::ranges::stable_sort(gardes, avant);
    std::vector<Place> plan;
    plan.reserve(page.size() + gardes.size() + enAttente.size());
    std::ranges::merge(page, gardes, std::back_inserter(plan), avant);
    plan.insert(plan.end(), enAttente.begin(), enAttente.end());
    return plan;
}

// The first position of the held thread the merge of `propre` can change: where the page's
// earliest message goes, or a held message it replaces. Everything before it is confirmed,
// older than the page and unrelated to it, so the merge keeps it in front as it is.
std::size_t debutFusion(const Fil& fil, const std::vector<Msg>& propre) {
    if (!fil.enOrdre())
        return 0;
    if (propre.empty())
        return fil.size();
    const auto premier = std::ranges::min_element(propre, plusTot)->time;
    auto debut = premierA(fil, fil.confirmes(), premier, false);
    for (const Msg& message : propre) {
        for (const auto position : {fil.position(message.id), fil.positionTmp(message.tmpId)})
            if (position)
                debut = std::min(debut, *position);
    }
    return debut;
}

// The held message a confirmed one takes the place of: the one of its identifier, else the
// first one of its client identifier or pending that it acknowledges.
std::optional<std::size_t> pareilA(const Fil& fil, const Msg& message) {
    if (const auto memeId = fil.position(message.id))
        return memeId;
    const auto memeEnvoiTmp = fil.positionTmp(message.tmpId);
    // In a thread in order the pending messages are the last ones.
    for (auto i = fil.enOrdre() ? fil.confirmes() : 0;
         i < fil.size() && (!memeEnvoiTmp || i < *memeEnvoiTmp); ++i)
        if (fil[i].enAttente() && memeEnvoi(fil[i], message))
            return i;
    return memeEnvoiTmp;
}

} // namespace

bool memeEnvoi(const Msg& enAttente, const Msg& confirme) {
    return confirme.fromMe && confirme.text == enAttente.text &&
           confirme.attachments.size() == enAttente.attachments.size() &&
           procheDe(confirme.time, enAttente.time, ecartMemeEnvoiMs);
}

Fil fusionnerPage(const Fil& fil, std::vector<Msg> page, bool depuisCache) {
    Fil resultat = fil;
    fusionnerDans(resultat, std::move(page), depuisCache);
    return resultat;
}

bool fusionnerDans(Fil& fil, std::vector<Msg> page, bool depuisCache) {
    auto propre = nettoyer(std::move(page));
    auto debut = debutFusion(fil, propre);
    const auto plan = planFusion(fil, debut, propre, depuisCache);
    const auto source = [&](const Place& place) -> const Msg& {
        return place.dePage ? propre[place.indice] : fil[place.indice];
    };
    // Held messages that stay where they are need not move.
    std::size_t enPlace = 0;
    while (enPlace < plan.size() && !plan[enPlace].dePage &&
           plan[enPlace].indice == debut + enPlace)
        ++enPlace;
    const bool memeTaille = plan.size() == fil.size() - debut;
    if (memeTaille && std::all_of(plan.begin() + static_cast<std::ptrdiff_t>(enPlace), plan.end(),
                                  [&, i = debut + enPlace](const Place& place) mutable {
                                      return source(place) == fil[i++];
                                  }))
        return false;
    std::vector<Msg> fin;
    fin.reserve(plan.size() - enPlace);
    for (auto place = plan.begin() + static_cast<std::ptrdiff_t>(enPlace); place != plan.end();
         ++place)
        fin.push_back(place->dePage ? std::move(propre[place->indice]) : fil[place->indice]);
    debut += enPlace;
    fil.remplacer(debut, fil.size(), std::move(fin));
    return true;
}

bool prefixerPage(Fil& fil, std::vector<Msg> page) {
    auto propre = nettoyer(std::move(page));
    std::erase_if(propre, [&](const Msg& message) { return fil.position(message.id).has_value(); });
    if (propre.empty())
        return false;
    fil.remplacer(0, 0, std::move(propre));
    return true;
}

bool placerMessage(Fil& fil, Msg message) {
    bool change = false;
    // The held copy keeps its row: the pending send it acknowledges (whose identifier is its
    // client identifier) would bring the identifier a second time. A confirmed message of the
    // same client identifier has an identifier of its own and stays.
    if (!message.tmpId.empty() && fil.position(message.id)) {
        if (const auto envoi = fil.position(message.tmpId); envoi && fil[*envoi].enAttente()) {
            fil.remplacer(*envoi, *envoi + 1, {});
            change = true;
        }
    }
    const auto pareil = pareilA(fil, message);
    if (pareil && fil[*pareil] == message)
        return ordonnerFil(fil) || change;

    if (!fil.enOrdre()) {
        // Rare (an older page out of order): a full sort.
        if (pareil)
            fil.remplacer(*pareil, *pareil + 1, {std::move(message)});
        else
            fil.ajouter(std::move(message));
        ordonnerFil(fil);
        return true;
    }

    // Where a stable sort of the thread would put it: among equal times, after those that
    // came before it and before those that came after.
    const auto confirmes = fil.confirmes();
    auto restants = confirmes;
    auto rangAvant = confirmes;
    if (pareil) {
        if (*pareil < confirmes) {
            --restants;
            rangAvant = *pareil;
        }
        fil.remplacer(*pareil, *pareil + 1, {});
    }
    const auto position = std::clamp(rangAvant, premierA(fil, restants, message.time, false),
                                     premierA(fil, restants, message.time, true));
    fil.remplacer(position, position, {std::move(message)});
    return true;
}

bool confirmeAvant(const Fil& fil, std::int64_t time) {
    if (fil.enOrdre())
        return !fil.empty() && !fil.front().enAttente() && fil.front().time < time;
    return std::ranges::any_of(fil,
                               [&](const Msg& msg) { return !msg.enAttente() && msg.time < time; });
}

bool ordonnerFil(Fil& fil) {
    if (fil.enOrdre())
        return false;
    std::vector<Msg> messages(fil.begin(), fil.end());
    const auto enAttente =
        std::ranges::stable_partition(messages, [](const Msg& msg) { return !msg.enAttente(); });
    std::stable_sort(messages.begin(), enAttente.begin(), plusTot);
    fil.remplacer(0, fil.size(), std::move(messages));
    return true;
}

std::string libellePieces(const Msg& message) {
    const bool image = std::ranges::any_of(
        message.attachments, [](const Piece& piece) { return piece.mime.starts_with("image/"); });
    return traduire(image ? "📷 Photo" : "📎 Pièce jointe");
}

} // namespace causoir
