// Messages reaching the threads: pages of the latest or older messages, single messages, and
// the conversation summaries they update.
#include "model/Decodage.hpp"
#include "model/LectureJson.hpp"
#include "store/Depot.hpp"
#include "store/Tables.hpp"

#include <algorithm>
#include <limits>

namespace causoir {

void Depot::appliquerMessages(const boost::json::object& evenement) {
    const Regroupement::Lot lot(regroupement_);
    const auto conv = chaine(evenement, "conv");
    if (conv.empty())
        return;
    std::vector<Msg> page;
    for (const auto* item : objets(evenement, "items"))
        page.push_back(lireMsg(*item));
    if (booleen(evenement, "older"))
        appliquerPageAnciens(conv, std::move(page), booleen(evenement, "more"));
    else
        appliquerPageRecente(conv, std::move(page), evenement);
}

void Depot::appliquerPageAnciens(const std::string& conv, std::vector<Msg> page, bool plus) {
    modifierFil(conv, true, [&](Fil& fil) { return prefixerPage(fil, std::move(page)); });
    plusAnciens_.modifier([&](auto& table) { return placer(table, conv, plus); });
    // An older page never marks the conversation read.
    finirChargement(conv);
}

void Depot::appliquerPageRecente(const std::string& conv, std::vector<Msg> page,
                                 const boost::json::object& evenement) {
    const bool depuisCache = booleen(evenement, "cache");
    // Older confirmed messages than the page's earliest one mean more can be asked for.
    const bool pageVide = page.empty();
    auto debutPage = std::numeric_limits<std::int64_t>::max();
    for (const Msg& msg : page)
        debutPage = std::min(debutPage, msg.time);
    bool vide = false;
    bool anterieurs = false;
    modifierFil(conv, true, [&](Fil& fil) {
        const bool change = fusionnerDans(fil, std::move(page), depuisCache);
        vide = fil.empty();
        anterieurs = !pageVide && confirmeAvant(fil, debutPage);
        return change;
    });
    const bool plus = booleen(evenement, "more") || anterieurs;
    plusAnciens_.modifier([&](auto& table) { return placer(table, conv, plus); });
    // A cached page with nothing in it is not the answer the load waits for.
    if (depuisCache && vide)
        return;
    finirChargement(conv);
    if (!depuisCache && *premierPlan_ && *ouverte_ == conv)
        marquerLu(conv);
}

void Depot::appliquerMessage(Msg message) {
    const Regroupement::Lot lot(regroupement_);
    // A message that reads as pending (no identifier of its own, or one equal to its tmp_id)
    // would show as being sent for ever: it updates the summary but never enters a thread.
    if (!message.enAttente())
        modifierFil(message.conv, false, [&](Fil& fil) { return placerMessage(fil, message); });
    resumerDans(message);
}

void Depot::resumerDans(const Msg& message) {
    const bool vu = *premierPlan_ && *ouverte_ == message.conv;
    bool resume = false;
    modifierConv(message.conv, [&](Conv& conv) {
        // An older message leaves the summary as it is.
        if (message.time < conv.time)
            return false;
        resume = true;
        const Conv avant = conv;
        if (!message.text.empty())
            conv.preview = message.text;
        else if (!message.attachments.empty())
            conv.preview = libellePieces(message);
        conv.time = message.time;
        conv.fromMe = message.fromMe;
        if (!vu && !message.fromMe)
            conv.unread = true;
        return conv != avant;
    });
    if (resume)
        arrivees_.modifier(message.conv, [&](TableMsgs& arrivees) {
            return placer(arrivees, message.conv, message);
        });
    // The server counts the new message unread until told otherwise, even when the
    // conversation was read here before it came.
    if (resume && vu && !message.fromMe)
        envoyerLu(message.conv);
}

} // namespace causoir
