// The commands of the clients against the sample data.
#include "DonneesExemple.hpp"
#include "model/LectureJson.hpp"

#include <algorithm>

namespace causoir::essai {

namespace json = boost::json;

namespace {

// Page sizes for "messages": the first replaces a count that is zero or negative, the second caps
// a larger one, so 1000 becomes 500.
constexpr std::int64_t pageParDefaut = 60;
constexpr std::int64_t pageMax = 500;

json::object erreur(std::string texte, std::string_view ou) {
    return {{"ev", "error"}, {"text", std::move(texte)}, {"where", ou}};
}

// Identifiers come back with the client's service prefix on some keys ("before"); a real
// server recognises its own identifiers either way.
std::string sansPrefixe(std::string id) {
    // A prefix is exactly one character and a colon: "w:abc" becomes "abc", while "w:" alone and
    // "ab:c" are left as they are.
    if (id.size() > 2 && id[1] == ':')
        id.erase(0, 2);
    return id;
}

} // namespace

// Dispatches one command, with the lock held until the answer is built; the methods called below
// rely on it and do not lock themselves. The order of the tests matters: "conversations" and
// "download" need no conversation, "send" accepts a null one, and the others run only after the
// null check.
Reponses DonneesExemple::repondre(const std::string& svc, const json::object& cmd) {
    std::lock_guard garde(verrou_);
    const auto nom = chaine(cmd, "cmd");
    const auto service = std::find_if(services_.begin(), services_.end(),
                                      [&](const auto& s) { return s.nom == svc; });
    if (service == services_.end())
        return {{erreur("service non connecté : " + svc, nom)}, {}};
    if (nom == "conversations")
        return conversations(*service, cmd);
    if (nom == "download") {
        const auto mediaId = chaine(cmd, "media_id");
        std::string chemin;
        // An unknown id leaves the path empty, and the "media" event is sent all the same.
        for (const auto& [id, trouve] : medias_)
            if (id == mediaId)
                chemin = trouve;
        return {{json::object{{"ev", "media"}, {"media_id", mediaId}, {"path", chemin}}}, {}};
    }
    auto* conversation = trouver(svc, chaine(cmd, "conv"));
    // Placed before the null check because a failed send is reported as "sent" with ok false and
    // its tmp_id, not as "error".
    if (nom == "send")
        return envoyer(conversation, cmd);
    if (!conversation)
        return {{erreur("conversation inconnue", nom)}, {}};
    if (nom == "messages")
        return messages(*conversation, cmd);
    if (nom == "read")
        return lire(*conversation);
    return {{erreur("commande inconnue : " + nom, nom)}, {}};
}

Reponses DonneesExemple::conversations(const ServiceExemple& service,
                                       const json::object& cmd) const {
    // Sorting pointers leaves the stored order untouched and copies no conversation.
    std::vector<const Conversation*> liste;
    for (const auto& conversation : service.conversations)
        liste.push_back(&conversation);
    // Most recent first; conversations with equal times keep their stored order.
    std::stable_sort(liste.begin(), liste.end(), [](const auto* a, const auto* b) {
        return entier(element(*a), "time") > entier(element(*b), "time");
    });
    // A count of zero or less, or one that reaches the size of the list, keeps it whole. With five
    // conversations, a count of 2 keeps the two most recent.
    const auto nombre = entier(cmd, "count");
    if (nombre > 0 && std::size_t(nombre) < liste.size())
        liste.resize(std::size_t(nombre));

    Reponses reponses;
    json::array items;
    for (const auto* conversation : liste)
        items.push_back(element(*conversation));
    reponses.auDemandeur.push_back(
        json::object{{"ev", "conversations"}, {"items", std::move(items)}});
    // Avatars follow the list and cover only the conversations kept by the count.
    for (const auto* conversation : liste)
        if (!conversation->avatar.empty())
            reponses.auDemandeur.push_back(json::object{{"ev", "avatar"},
                                                        {"conv", conversation->resume.at("id")},
                                                        {"path", conversation->avatar}});
    return reponses;
}

// The latest page, or with "before" (or "before_time") the page just older than it.
Reponses DonneesExemple::messages(Conversation& conversation, const json::object& cmd) const {
    auto taille = entier(cmd, "count");
    if (taille <= 0)
        taille = pageParDefaut;
    taille = std::min(taille, pageMax);

    // The page is the range from debut up to, but not including, fin. With 100 messages and a
    // count of 60, the latest page holds indexes 40 to 99 and "more" is true; asking "before" the
    // message at 40 gives fin 40, so indexes 0 to 39 and "more" false.
    const auto& tous = conversation.messages;
    std::size_t fin = tous.size();
    const bool anciens = cmd.contains("before") || cmd.contains("before_time");
    if (anciens) {
        const auto avant = sansPrefixe(chaine(cmd, "before"));
        const auto moment = entier(cmd, "before_time");
        const auto trouve = std::find_if(tous.begin(), tous.end(),
                                         [&](const auto& m) { return chaine(m, "id") == avant; });
        // The id takes precedence; before_time serves only when the id is not found. That search
        // relies on messages stored oldest first, and when none is as late as the given time, fin
        // is the end and the latest page comes back.
        fin = trouve != tous.end()
                  ? std::size_t(trouve - tous.begin())
                  : std::size_t(
                        std::find_if(tous.begin(), tous.end(),
                                     [&](const auto& m) { return entier(m, "time") >= moment; }) -
                        tous.begin());
    }
    // The comparison keeps the unsigned subtraction from wrapping when fewer messages remain than
    // were asked for.
    const std::size_t debut = fin > std::size_t(taille) ? fin - std::size_t(taille) : 0;
    json::array items(tous.begin() + std::ptrdiff_t(debut), tous.begin() + std::ptrdiff_t(fin));
    json::object page{{"ev", "messages"},
                      {"conv", conversation.resume.at("id")},
                      {"items", std::move(items)},
                      {"more", debut > 0}};
    if (anciens)
        page["older"] = true;
    return {{std::move(page)}, {}};
}

// The change goes to all clients, so each sees the conversation as read; the requester gets no
// separate answer.
Reponses DonneesExemple::lire(Conversation& conversation) {
    conversation.resume["unread"] = false;
    conversation.resume["mentions"] = 0;
    return {{}, {json::object{{"ev", "conversation"}, {"item", element(conversation)}}}};
}

Reponses DonneesExemple::envoyer(Conversation* conversation, const json::object& cmd) {
    const auto tmpId = chaine(cmd, "tmp_id");
    const auto texte = chaine(cmd, "text");
    // The null test must come first, as the next one dereferences the pointer. A refused send
    // stores nothing and uses up no number.
    if (!conversation || booleen(conversation->resume, "read_only") || texte.empty() ||
        texte.find(marqueurEchec) != std::string::npos)
        return {{json::object{{"ev", "sent"}, {"ok", false}, {"tmp_id", tmpId}}}, {}};

    const auto conv = chaine(conversation->resume, "id");
    // The counter is shared by all conversations, which keeps the generated ids apart: a first
    // send in "c1" gives "c1-e1", and the next in "c2" gives "c2-e2".
    json::object item{{"id", conv + "-e" + std::to_string(++envoyes_)},
                      {"conv", conv},
                      {"text", texte},
                      {"from_me", true},
                      {"time", maintenant()},
                      {"status", "SENT"},
                      {"tmp_id", tmpId}};
    // Stored as a copy, since item is moved into the broadcast below. Appending keeps the order
    // that paging by time relies on.
    conversation->messages.push_back(item);
    return {{json::object{{"ev", "sent"}, {"ok", true}, {"tmp_id", tmpId}}},
            {json::object{{"ev", "message"}, {"item", std::move(item)}}}};
}

} // namespace causoir::essai
