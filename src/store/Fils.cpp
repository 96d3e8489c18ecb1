/*
 * Each edit of a thread is a callback given to `modifier`, which looks up or makes the thread,
 * runs a merge function on it and passes on the range that moved. The two page methods edit the
 * thread first, then `plusAnciens_`, and end the load last, so the messages are in place when
 * `chargement_` empties. Removing a whole thread or all of them acts on `table_` directly.
 */
#include "store/Fils.hpp"

#include "store/FusionFil.hpp"
#include "store/Tables.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace causoir {

// The four fields share one Regroupement, so changes made while a Lot is open reach observers when
// the outermost Lot closes.
Fils::Fils(Regroupement& regroupement)
    : table_(regroupement)
    , arrivees_(regroupement)
    , plusAnciens_(regroupement)
    , chargement_(regroupement) {}

const Msg* Fils::plusAncienConfirme(const std::string& conv) const {
    const auto fil = table_->find(conv);
    if (fil == table_->end())
        return nullptr;
    // Relies on thread order, where the first message that is not pending is also the earliest.
    const auto plusAncien =
        std::ranges::find_if(fil->second, [](const Msg& msg) { return !msg.enAttente(); });
    return plusAncien == fil->second.end() ? nullptr : &*plusAncien;
}

std::optional<std::string_view> Fils::dernierConfirme(const std::string& conv) const {
    const auto fil = table_->find(conv);
    if (fil == table_->end())
        return std::nullopt;
    // Walks from the back because pending messages come last: with two of them at the end, the
    // third step finds the answer.
    const auto dernier = std::ranges::find_if(fil->second.rbegin(), fil->second.rend(),
                                              [](const Msg& msg) { return !msg.enAttente(); });
    if (dernier == fil->second.rend())
        return std::nullopt;
    return dernier->id;
}

void Fils::finirChargement(const std::string& conv) {
    // An empty optional equals no string, so nothing happens when no load is under way.
    if (*chargement_ == conv)
        chargement_.definir(std::nullopt);
}

void Fils::prefixerAnciens(const std::string& conv, std::vector<Msg> page, bool plus) {
    // An empty page still creates the thread, after which `tient` answers true.
    modifier(conv, true, [&](Fil& fil) { return prefixerPage(fil, std::move(page)); });
    plusAnciens_.modifier([&](auto& table) { return placer(table, conv, plus); });
    // An older page never marks the conversation read.
    finirChargement(conv);
}

void Fils::fusionnerRecents(const std::string& conv, std::vector<Msg> page, bool depuisCache,
                            bool plus) {
    // Older confirmed messages than the page's earliest one mean more can be asked for.
    const bool pageVide = page.empty();
    // Computed before the merge takes the page's messages away, and without assuming their order:
    // times 500, 300, 400 give 300, and a held confirmed message at 200 then sets `anterieurs`. An
    // empty page leaves the maximum, which `pageVide` keeps from counting.
    auto debutPage = std::numeric_limits<std::int64_t>::max();
    for (const Msg& msg : page)
        debutPage = std::min(debutPage, msg.time);
    bool vide = false;
    bool anterieurs = false;
    modifier(conv, true, [&](Fil& fil) {
        const bool change = fusionnerDans(fil, std::move(page), depuisCache);
        vide = fil.empty();
        anterieurs = !pageVide && confirmeAvant(fil, debutPage);
        return change;
    });
    plusAnciens_.modifier([&](auto& table) { return placer(table, conv, plus || anterieurs); });
    // A cached page with nothing in it is not the answer the load waits for.
    if (!(depuisCache && vide))
        finirChargement(conv);
}

void Fils::recevoir(const Msg& message) {
    // A message for a conversation that is not held is dropped here, creating no thread.
    modifier(message.conv, false, [&](Fil& fil) { return placerMessage(fil, message); });
}

void Fils::ajouterEnAttente(Msg message) {
    // A copy, since the callback moves `message` away while `modifier` still uses the key.
    const auto conv = message.conv;
    modifier(conv, true, [&](Fil& fil) {
        fil.ajouter(std::move(message));
        return true;
    });
}

void Fils::marquerEchec(const std::string& tmpId) {
    const auto echoue = [&](const Msg& msg) {
        return msg.tmpId == tmpId && msg.enAttente() && msg.status != "ÉCHEC";
    };
    // Gathered first, because `modifier` may run observers that add threads, which could
    // invalidate the iterators of this walk.
    std::vector<std::string> touches;
    for (const auto& [conv, fil] : *table_)
        if (std::ranges::any_of(fil, echoue))
            touches.push_back(conv);
    for (const auto& conv : touches)
        modifier(conv, false, [&](Fil& fil) {
            for (std::size_t i = 0; i < fil.size(); ++i)
                if (echoue(fil[i])) {
                    Msg echec = fil[i];
                    echec.status = "ÉCHEC";
                    // One message replaces one, so `i` and the size stay right for the rest of the
                    // loop.
                    fil.remplacer(i, i + 1, {std::move(echec)});
                }
            return true;
        });
}

std::optional<std::string> Fils::retirerEchec(const std::string& conv, const std::string& id) {
    std::optional<std::string> texte;
    modifier(conv, false, [&](Fil& fil) {
        const auto position = fil.position(id);
        if (!position || !fil[*position].enAttente() || fil[*position].status != "ÉCHEC")
            return false;
        // Copied out before the removal, after which the position no longer designates this
        // message.
        texte = fil[*position].text;
        fil.remplacer(*position, *position + 1, {});
        return true;
    });
    return texte;
}

void Fils::supprimer(const std::string& conv) {
    table_.modifier(conv, [&](Table& table) { return retirer(table, conv); });
}

void Fils::noterArrivee(const Msg& message) {
    arrivees_.modifier(message.conv,
                       [&](Arrivees& arrivees) { return placer(arrivees, message.conv, message); });
}

void Fils::vider() {
    table_.definir({});
    arrivees_.definir({});
}

bool Fils::modifier(const std::string& conv, bool creer, const std::function<bool(Fil&)>& changer) {
    return table_.modifierEtendue(conv, [&](Table& table, std::optional<Etendue>& etendue) {
        auto entree = table.find(conv);
        const bool cree = entree == table.end();
        if (cree && !creer)
            return false;
        if (cree)
            entree = table.try_emplace(conv).first;
        Fil& fil = entree->second;
        // Discards any range left by earlier edits, so that the one taken below covers this change
        // alone.
        fil.prendreEtendue();
        const bool change = changer(fil);
        // A new thread changed as a whole.
        if (!cree)
            etendue = fil.prendreEtendue();
        // Creation counts as a change even when `changer` reports none, as with an empty page.
        return change || cree;
    });
}

} // namespace causoir
