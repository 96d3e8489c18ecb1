// Messages reaching the threads: pages of the latest or older messages, single messages, and
// the conversation summaries they update.
#include "model/Decodage.hpp"
#include "model/LectureJson.hpp"
#include "store/Depot.hpp"

namespace causoir {

void Depot::appliquerMessages(const boost::json::object& evenement) {
    const Regroupement::Lot lot(regroupement_);
    const auto conv = chaine(evenement, "conv");
    if (conv.empty())
        return;
    const auto items = objets(evenement, "items");
    std::vector<Msg> page;
    page.reserve(items.size());
    for (const auto* item : items)
        page.push_back(lireMsg(*item));
    const bool plus = booleen(evenement, "more");
    if (booleen(evenement, "older")) {
        // An older page never marks the conversation read.
        fils_.prefixerAnciens(conv, std::move(page), plus);
        return;
    }
    const bool depuisCache = booleen(evenement, "cache");
    fils_.fusionnerRecents(conv, std::move(page), depuisCache, plus);
    if (!depuisCache && *premierPlan_ && *ouverte_ == conv)
        marquerLu(conv);
}

void Depot::appliquerMessage(Msg message) {
    const Regroupement::Lot lot(regroupement_);
    // A message that reads as pending (no identifier of its own, or one equal to its tmp_id)
    // would show as being sent for ever: it updates the summary but never enters a thread.
    if (!message.enAttente())
        fils_.recevoir(message);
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
        fils_.noterArrivee(message);
    // The server counts the new message unread until told otherwise, even when the
    // conversation was read here before it came.
    if (resume && vu && !message.fromMe)
        envoyerLu(message.conv);
}

} // namespace causoir
