/*
 * Loads a JSON sample file into memory once, then answers lookups from that memory. The
 * constructor parses the file and passes its root object to charger, which fills marques_,
 * services_ and medias_ and turns ages into absolute times counted back from debut_. After that,
 * the public lookups hold verrou_ while they read or change those members and return copies, so
 * callers keep nothing that points into the shared data. The private helpers take no lock
 * themselves.
 */
#include "DonneesExemple.hpp"

#include "model/LectureJson.hpp"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <chrono>
#include <fstream>
#include <sstream>

namespace causoir::essai {

namespace json = boost::json;

namespace {

constexpr std::int64_t minute = 60'000;
// 180 * 60,000 gives 10,800,000 ms, so generated messages lie three hours apart.
constexpr std::int64_t ecartHistorique = 180 * minute; // between two generated older messages

// A missing key or a value of another type gives an empty array, so callers can loop without
// checking. The fallback is static because a reference is returned and must outlive the call; for
// the same reason, objet must outlive the result.
const json::array& tableau(const json::object& objet, std::string_view cle) {
    static const json::array vide;
    const auto* valeur = objet.if_contains(cle);
    return valeur && valeur->is_array() ? valeur->as_array() : vide;
}

// A key absent from the source is left out of the target instead of being set to null, and a key
// already in the target is overwritten.
void copier(json::object& vers, const json::object& depuis,
            std::initializer_list<std::string_view> cles) {
    for (auto cle : cles)
        if (const auto* valeur = depuis.if_contains(cle))
            vers[cle] = *valeur;
}

} // namespace

std::int64_t DonneesExemple::maintenant() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DonneesExemple::DonneesExemple(const std::filesystem::path& fichier)
    : debut_(maintenant()) {
    std::ifstream flux(fichier);
    std::stringstream texte;
    texte << flux.rdbuf();
    // With an error code, parse reports bad input instead of throwing. A missing file gives empty
    // text, which is not valid JSON either, so charger is skipped and the lists stay empty.
    boost::system::error_code erreur;
    auto racine = json::parse(texte.str(), erreur);
    if (!erreur && racine.is_object())
        charger(racine.as_object());
}

// Runs inside the constructor, before another thread can reach the object, so it takes no lock. It
// relies on debut_ being set already. Array entries that are not objects are skipped without
// dropping their neighbours.
void DonneesExemple::charger(const json::object& racine) {
    if (const auto* marques = racine.if_contains("marques"); marques && marques->is_object())
        marques_ = marques->as_object();
    const auto phrases = chaines(racine, "phrases");

    for (const auto& valeurService : tableau(racine, "services")) {
        if (!valeurService.is_object())
            continue;
        const auto& s = valeurService.as_object();
        ServiceExemple service{chaine(s, "nom"), {}, {}};
        if (const auto* compte = s.if_contains("compte"); compte && compte->is_object())
            service.compte = compte->as_object();

        for (const auto& valeurConv : tableau(s, "conversations")) {
            if (!valeurConv.is_object())
                continue;
            const auto& c = valeurConv.as_object();
            const auto id = chaine(c, "id");
            Conversation conversation;
            copier(conversation.resume, c,
                   {"id", "name", "color", "group", "large", "read_only", "archived", "unread",
                    "mentions"});
            conversation.avatar = chaine(c, "avatar");

            for (const auto& valeurMsg : tableau(c, "messages")) {
                if (!valeurMsg.is_object())
                    continue;
                const auto& m = valeurMsg.as_object();
                // Ages become absolute milliseconds here: an age of 5 gives debut_ - 300,000.
                json::object item{{"id", chaine(m, "id")},
                                  {"conv", id},
                                  {"time", debut_ - entier(m, "age") * minute},
                                  {"from_me", booleen(m, "from_me")}};
                copier(item, m, {"sender", "text", "status", "system", "reactions"});
                json::array pieces;
                for (const auto& valeurPiece : tableau(m, "attachments")) {
                    if (!valeurPiece.is_object())
                        continue;
                    const auto& p = valeurPiece.as_object();
                    json::object piece;
                    copier(piece, p, {"media_id", "key", "mime", "name", "w", "h"});
                    pieces.push_back(std::move(piece));
                    // An unavailable attachment is still listed, with an empty path, because
                    // rendreDisponible can only fill in identifiers that are already present. A
                    // media file used by several messages gets one entry for each use.
                    medias_.emplace_back(chaine(p, "media_id"),
                                         booleen(p, "indisponible") ? "" : chaine(p, "chemin"));
                }
                if (!pieces.empty())
                    item["attachments"] = std::move(pieces);
                conversation.messages.push_back(std::move(item));
            }

            // Long conversations get older messages made from the sample phrases.
            const auto historique = entier(c, "historique");
            // Starting from debut_ lets a conversation without messages count its history back
            // from the load time. The messages are not sorted yet, hence the scan for the minimum.
            std::int64_t plusAncien = debut_;
            for (const auto& message : conversation.messages)
                plusAncien = std::min(plusAncien, entier(message, "time"));
            // Message k lies k * 3 hours before the oldest one, and each third message is from the
            // user. Phrases rotate: with 5 phrases, k = 1 takes index 1 and k = 5 takes index 0.
            // The test for empty phrases also keeps the modulo from dividing by zero.
            for (std::int64_t k = 1; k <= historique && !phrases.empty(); ++k) {
                const bool deMoi = k % 3 == 0;
                conversation.messages.push_back(
                    json::object{{"id", id + "-h" + std::to_string(k)},
                                 {"conv", id},
                                 {"time", plusAncien - k * ecartHistorique},
                                 {"from_me", deMoi},
                                 {"sender", deMoi ? "" : chaine(c, "name")},
                                 {"text", phrases[std::size_t(k) % phrases.size()]},
                                 {"status", deMoi ? "READ" : ""}});
            }
            // The history was appended newest first, after the file's own messages. Sorting
            // restores the ascending order that element needs to find the latest message at the
            // back; being stable, it keeps insertion order for equal times.
            std::stable_sort(conversation.messages.begin(), conversation.messages.end(),
                             [](const json::object& a, const json::object& b) {
                                 return entier(a, "time") < entier(b, "time");
                             });
            service.conversations.push_back(std::move(conversation));
        }
        services_.push_back(std::move(service));
    }
}

std::vector<std::string> DonneesExemple::services() const {
    std::lock_guard garde(verrou_);
    std::vector<std::string> noms;
    for (const auto& service : services_)
        noms.push_back(service.nom);
    return noms;
}

json::object DonneesExemple::marques() const {
    std::lock_guard garde(verrou_);
    return marques_;
}

// The state event comes before the account event. An unknown service gives an empty list, and an
// account without a name or email gives an event without that field.
std::vector<json::object> DonneesExemple::accueil(const std::string& svc) const {
    std::lock_guard garde(verrou_);
    for (const auto& service : services_) {
        if (service.nom != svc)
            continue;
        json::object compte{{"ev", "account"}};
        copier(compte, service.compte, {"name", "email"});
        return {json::object{{"ev", "state"}, {"state", "ready"}}, std::move(compte)};
    }
    return {};
}

std::optional<std::string> DonneesExemple::cheminMedia(const std::string& mediaId) const {
    std::lock_guard garde(verrou_);
    // An entry with an empty path does not end the search, since a later entry may carry the same
    // identifier with a path.
    for (const auto& [id, chemin] : medias_)
        if (id == mediaId && !chemin.empty())
            return chemin;
    return std::nullopt;
}

void DonneesExemple::rendreDisponible(const std::string& mediaId, std::string chemin) {
    std::lock_guard garde(verrou_);
    // The loop goes on after a match because one identifier can have several entries; that is also
    // why the path is copied and not moved.
    for (auto& [id, cheminActuel] : medias_)
        if (id == mediaId)
            cheminActuel = chemin;
}

// The result points into services_, or is null when no service and conversation match. Call it
// with verrou_ held and drop the pointer before releasing it; taking the lock here would deadlock
// such a caller, as the mutex is not recursive.
DonneesExemple::Conversation* DonneesExemple::trouver(const std::string& svc,
                                                      const std::string& conv) {
    for (auto& service : services_)
        if (service.nom == svc)
            for (auto& conversation : service.conversations)
                if (chaine(conversation.resume, "id") == conv)
                    return &conversation;
    return nullptr;
}

// A conversation as listed: its own fields and those of its latest message.
json::object DonneesExemple::element(const Conversation& conversation) {
    // Works on a copy, so the fields of the latest message never enter the stored resume. Without
    // messages, the three fields are not set from here.
    auto item = conversation.resume;
    if (!conversation.messages.empty()) {
        const auto& dernier = conversation.messages.back();
        item["preview"] = chaine(dernier, "text");
        item["from_me"] = booleen(dernier, "from_me");
        item["time"] = entier(dernier, "time");
    }
    return item;
}

} // namespace causoir::essai
