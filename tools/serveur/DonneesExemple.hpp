#pragma once

#include <boost/json/object.hpp>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace causoir::essai {

// What the server answers to one service command: events for the client that asked, and
// events for every connected client (a message or a conversation that changed).
struct Reponses {
    std::vector<boost::json::object> auDemandeur;
    std::vector<boost::json::object> aTous;
};

// The messaging services, conversations and messages the test server relays, read from a
// sample-data file; the commands of the clients change them (read marks, sent messages).
// Times in the file are ages in minutes, counted back from when the data was loaded.
//
// Thread safety: every member may be called from any thread.
class DonneesExemple {
public:
    // Reads the file; a missing or unreadable file gives no service at all.
    explicit DonneesExemple(const std::filesystem::path& fichier);

    std::vector<std::string> services() const;
    boost::json::object marques() const;

    // The events a service sends when a client arrives: its state and its account.
    std::vector<boost::json::object> accueil(const std::string& svc) const;

    // Carries out a command of a client for a service.
    Reponses repondre(const std::string& svc, const boost::json::object& cmd);

    // The server path of a media file, or none when it is unknown or unavailable.
    std::optional<std::string> cheminMedia(const std::string& mediaId) const;
    // Makes an unavailable media file available at that server path, as when the phone that
    // holds it comes back; an unknown identifier is ignored.
    void rendreDisponible(const std::string& mediaId, std::string chemin);

    // The text that makes a "send" fail, so that the clients can show a failed message.
    static constexpr std::string_view marqueurEchec = "#échec";

private:
    struct Conversation {
        boost::json::object resume; // the listed fields other than the latest message's
        std::string avatar;
        std::vector<boost::json::object> messages; // by ascending time
    };
    struct ServiceExemple {
        std::string nom;
        boost::json::object compte;
        std::vector<Conversation> conversations;
    };

    void charger(const boost::json::object& racine);
    Conversation* trouver(const std::string& svc, const std::string& conv);
    static boost::json::object element(const Conversation& conversation);
    Reponses conversations(const ServiceExemple& service, const boost::json::object& cmd) const;
    Reponses messages(Conversation& conversation, const boost::json::object& cmd) const;
    Reponses lire(Conversation& conversation);
    Reponses envoyer(Conversation* conversation, const boost::json::object& cmd);
    static std::int64_t maintenant(); // ms since the epoch

    mutable std::mutex verrou_;
    std::int64_t debut_;
    boost::json::object marques_;
    std::vector<ServiceExemple> services_;
    std::vector<std::pair<std::string, std::string>> medias_; // media id -> path ("" lost)
    std::int64_t envoyes_ = 0;
};

} // namespace causoir::essai
