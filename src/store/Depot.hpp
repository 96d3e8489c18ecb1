#pragma once

#include "connection/Connexion.hpp"
#include "connection/Nouvelle.hpp"
#include "model/ConfigServeur.hpp"
#include "model/Records.hpp"
#include "pairing/StockageConfig.hpp"
#include "store/Champ.hpp"
#include "store/ChampCles.hpp"
#include "store/Conversations.hpp"
#include "store/Emetteur.hpp"
#include "store/EtatLien.hpp"
#include "store/Fil.hpp"
#include "store/Fils.hpp"
#include "store/FiltreListe.hpp"
#include "store/FusionFil.hpp"
#include "store/Horloge.hpp"
#include "store/Medias.hpp"
#include "store/Notificateur.hpp"
#include "store/PlaceListe.hpp"
#include "store/Preferences.hpp"
#include "store/RechercheListe.hpp"

#include <boost/json/object.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace causoir {

// The one store of everything the screens show. It owns the server connection, applies its
// events, and sends the screens' commands. Every field is observed on its own (see Champ),
// except `connexion`, `demandesMedias` and `envoiSeq`; observers of the fields an operation
// changed run once each, when the operation ends. The tables `convs`, `messages` and `avatars`
// (keyed by conversation identifier) and `medias` and `echecsMedias` (keyed by media
// identifier) also tell which keys changed (see ChampCles), and `messages` where in each thread
// (see ClesChangees::etendue).
//
// It is the facade of parts it owns, one per concern, whose fields it gives out as its own:
// the conversation lists (Conversations), the threads of messages (Fils), the media files
// (Medias), the synced preferences (Preferences) and the sending of commands (Emetteur); it
// holds the link's state and the services itself, and does what spans several parts. Every
// field of every part notifies through the store's one Regroupement.
//
// Thread safety: none. Create it, call it, read it and destroy it on the owner's main thread;
// the connection made by the FabriqueConnexion must deliver its events on that thread. Its
// operations never fail: bad server data falls back to defaults and commands given without a
// connection are dropped.
class Depot {
public:
    using Filtre = FiltreListe;
    using Textes = std::vector<std::string>;
    using Ensemble = std::unordered_set<std::string>;
    using TableTextes = std::unordered_map<std::string, std::string>;
    using TableConvs = Conversations::Table;
    using TableFils = Fils::Table;
    using TableMsgs = Fils::Arrivees;

    // Asks for the stored configuration, which comes back through the owner's loop
    // (`configChargee`) and connects then when in the foreground. `stockage` must outlive the
    // store; `baseCaches` is the platform's caches directory, under which the connection keeps
    // each server's media (deleted by `oublier`).
    Depot(StockageConfig& stockage, FabriqueConnexion fabrique, std::filesystem::path baseCaches,
          Horloge horloge = horlogeSysteme);
    // Stops the connection; events it still delivers are dropped.
    ~Depot();
    Depot(const Depot&) = delete;
    Depot& operator=(const Depot&) = delete;

    // Lifecycle.
    // Starts the server connection when paired and in the foreground (or outside it, see
    // below); reuses a live one.
    void brancher();
    // Whether the connection may also live outside the foreground: desktops keep it while the
    // app runs, minimised or started so; platforms that suspend apps do not (the default).
    void brancherHorsPremierPlan(bool oui) { horsPremierPlan_ = oui; }
    // Stops and drops the server connection; the data stays.
    void debrancher();
    // Signs out: drops the connection, deletes this server's media cache and the stored
    // configuration, and empties the state (preferences of display and `erreur` excepted).
    void oublier();
    // Applies one event of the server connection.
    void appliquerNouvelle(Nouvelle nouvelle);
    // Applies a batch of events, in order, as one operation: each field changed notifies once.
    void appliquerNouvelles(std::vector<Nouvelle> nouvelles);

    // Server events, already qualified with the service's prefix.
    void appliquerEvenement(const boost::json::object& evenement, Service service);

    // Commands. Each takes qualified identifiers and drops what it would send while there is
    // no connection; the local changes happen all the same.
    void commander(boost::json::object commande);
    void demanderMessages(const std::string& conv);
    void ouvrirConv(const std::string& conv);
    void fermerConv(const std::string& conv);
    void chargerAnciens(const std::string& conv);
    void marquerLu(const std::string& conv);
    void envoyerTexte(const std::string& conv, std::string_view texte);
    // Removes the user's message of that id whose sending failed, then sends its text again.
    void reessayerEnvoi(const std::string& conv, const std::string& id);
    void demanderMedia(const Piece& piece);
    void reessayerMedia(const Piece& piece);

    // Synced preferences.
    // Replaces every preference with the server's object; absent keys give empty values.
    void appliquerMarques(const boost::json::object& marques);
    // Whether the conversation is muted at this moment.
    bool enSourdine(const std::string& conv) const;

    // List queries, computed at each call.
    // The conversations a filter shows: pinned first in pin order, then the most recent first.
    // With a search, only those whose name or preview holds its text.
    std::vector<Conv> liste(const Filtre& filtre, const RechercheListe& recherche = {}) const;
    // Where that filter's list (narrowed by the search, if any) puts a conversation held in
    // that service's list; none when it leaves it out. `liste` is the held conversations in the
    // order the store holds them (the services in declared order), stably sorted by their
    // places.
    std::optional<PlaceListe> placeDans(const Filtre& filtre, Service service, const Conv& conv,
                                        const RechercheListe& recherche = {}) const;
    // The services the server reports as present, in the user's order.
    std::vector<Service> servicesVisibles() const;
    // Whether any held conversation that is not private is large.
    bool aDesGroupes() const;
    // The held conversation of that identifier, or none.
    std::optional<Conv> trouverConv(std::string_view conv) const;
    // Whether a held conversation is one the user follows: a list shows it under "Tout" or
    // "Groupes", and it is not muted.
    bool suivie(const Conv& conv) const;
    // How many followed conversations show as unread (unread, or mentioning the user).
    std::size_t nonLues() const;

    // Merging messages.
    // Applies the object of a "messages" event: a page of the latest or of older messages.
    void appliquerMessages(const boost::json::object& evenement);
    // Merges one message into its thread (if held) and its conversation's summary.
    void appliquerMessage(Msg message);

    // Observed fields. The screens write only `config`, `erreur` and `premierPlan`.
    const Champ<std::optional<ConfigServeur>>& config() const { return config_; }
    Champ<std::optional<ConfigServeur>>& config() { return config_; }
    // Whether the stored configuration was read; until then `config` says nothing yet.
    const Champ<bool>& configChargee() const { return configChargee_; }
    const Champ<EtatLien>& etatLien() const { return etatLien_; }
    const Champ<std::optional<std::string>>& erreurLien() const { return erreurLien_; }
    const Champ<std::optional<std::string>>& erreur() const { return erreur_; }
    Champ<std::optional<std::string>>& erreur() { return erreur_; }
    const Champ<Textes>& services() const { return services_; }
    const Champ<std::map<std::string, std::string>>& etats() const { return etats_; }
    const Champ<std::map<std::string, std::string>>& comptes() const { return comptes_; }
    const ChampCles<TableConvs>& convs() const { return conversations_.champ(); }
    // The lists with where each conversation sits in them.
    const Conversations& conversations() const { return conversations_; }
    const ChampCles<TableTextes>& avatars() const { return avatars_; }
    const ChampCles<TableFils>& messages() const { return fils_.table(); }
    // Per conversation, the last message that came on its own (a "message" event) and became
    // the conversation's summary; observers learn which conversations got one.
    const ChampCles<TableMsgs>& arrivees() const { return fils_.arrivees(); }
    const Champ<std::unordered_map<std::string, bool>>& plusAnciens() const {
        return fils_.plusAnciens();
    }
    const Champ<std::optional<std::string>>& chargement() const { return fils_.chargement(); }
    const ChampCles<TableTextes>& medias() const { return medias_.chemins(); }
    const ChampCles<Ensemble>& echecsMedias() const { return medias_.echecs(); }
    const Champ<Textes>& epingles() const { return preferences_.epingles(); }
    const Champ<Ensemble>& archivesCausoir() const { return preferences_.archivesCausoir(); }
    const Champ<Ensemble>& privees() const { return preferences_.privees(); }
    const Champ<std::int64_t>& cacherApresJours() const { return preferences_.cacherApresJours(); }
    const Champ<Textes>& ordreServices() const { return preferences_.ordreServices(); }
    const Champ<Preferences::Sourdine>& sourdine() const { return preferences_.sourdine(); }
    const Champ<Ensemble>& spam() const { return preferences_.spam(); }
    const Champ<bool>& marquesRecues() const { return preferences_.marquesRecues(); }
    const Champ<std::optional<std::string>>& ouverte() const { return ouverte_; }
    const Champ<bool>& premierPlan() const { return premierPlan_; }
    Champ<bool>& premierPlan() { return premierPlan_; }

    // Plain fields, observed by nobody.
    // The server connection, for media files; none while not connected.
    const std::shared_ptr<Connexion>& connexion() const { return connexion_; }
    const Ensemble& demandesMedias() const { return medias_.demandes(); }
    std::int64_t envoiSeq() const { return emetteur_.envoiSeq(); }

private:
    // The stored configuration, once read.
    void recevoirConfig(std::optional<ConfigServeur> lue);
    // Events, one handler per kind.
    void surEtat(const boost::json::object& evenement, Service service);
    void surCompte(const boost::json::object& evenement, Service service);
    void surConversations(const boost::json::object& evenement, Service service);
    void surConversation(const boost::json::object& evenement, Service service);
    void surAvatar(const boost::json::object& evenement, Service service);
    void surMedia(const boost::json::object& evenement, Service service);
    void surMessages(const boost::json::object& evenement, Service service);
    void surMessage(const boost::json::object& evenement, Service service);
    void surSupprimee(const boost::json::object& evenement, Service service);
    void surEnvoi(const boost::json::object& evenement, Service service);
    void surErreur(const boost::json::object& evenement, Service service);
    // Asks the service for its latest conversations.
    void demanderListe(Service service);
    // What changed while the link was down: every service recorded ready is asked again.
    void redemanderListes();

    void resumerDans(const Msg& message);
    // Marks a held conversation read on the server and here, whatever its flags say.
    void envoyerLu(const std::string& conv);
    // The conversation lists of the services the server reports as present, each once, in
    // declared order.
    std::vector<const std::vector<Conv>*> listesPresentes() const;
    // Changes the held conversation of that identifier in place; whether it changed anything.
    bool modifierConv(std::string_view conv, const std::function<bool(Conv&)>& changer);
    // The place of a conversation of a present service, given its pin rank and the age limit
    // of the list of all.
    std::optional<PlaceListe> placeSelon(const Filtre& filtre, const Conv& conv,
                                         std::size_t epingle, std::optional<std::int64_t> limite,
                                         const RechercheListe& recherche) const;
    std::optional<std::int64_t> limiteAge(const Filtre& filtre) const;
    void recevoir(std::uint64_t numero, std::vector<Nouvelle> nouvelles);

    StockageConfig& stockage_;
    FabriqueConnexion fabrique_;
    std::filesystem::path baseCaches_;
    Horloge horloge_;
    // Lets the connection's callback tell whether the store still exists.
    std::shared_ptr<Depot*> vivant_;
    Regroupement regroupement_;

    Champ<std::optional<ConfigServeur>> config_{regroupement_};
    Champ<bool> configChargee_{regroupement_, false};
    Champ<EtatLien> etatLien_{regroupement_, EtatLien::aucun};
    Champ<std::optional<std::string>> erreurLien_{regroupement_};
    Champ<std::optional<std::string>> erreur_{regroupement_};
    Champ<Textes> services_{regroupement_};
    Champ<std::map<std::string, std::string>> etats_{regroupement_};
    Champ<std::map<std::string, std::string>> comptes_{regroupement_};
    std::shared_ptr<Connexion> connexion_;
    Emetteur emetteur_{connexion_};
    // Numbers the connections made, so that news still on their way from a stopped one
    // cannot overwrite the state of its successor, nor bring back data after a sign-out.
    std::uint64_t numeroConnexion_ = 0;
    std::uint64_t oublieesJusqua_ = 0;
    // The connection is looking for the server again after having had it.
    bool reconnexion_ = false;
    Conversations conversations_{regroupement_};
    ChampCles<TableTextes> avatars_{regroupement_};
    Fils fils_{regroupement_};
    Medias medias_{regroupement_};
    Preferences preferences_{regroupement_};
    Champ<std::optional<std::string>> ouverte_{regroupement_};
    Champ<bool> premierPlan_{regroupement_, false};
    bool horsPremierPlan_ = false;
};

} // namespace causoir
