// The service events the server relays, one handler per kind.
#include "model/Commandes.hpp"
#include "model/Decodage.hpp"
#include "model/LectureJson.hpp"
#include "store/Depot.hpp"
#include "store/Tables.hpp"

#include <unordered_map>

namespace causoir {

namespace {

using Traitement = void (Depot::*)(const boost::json::object&, Service);

// The first conversation of each non-empty identifier, in order.
std::vector<Conv> lireConvs(const boost::json::object& evenement) {
    std::vector<Conv> lues;
    for (const auto* item : objets(evenement, "items"))
        lues.push_back(lireConv(*item));
    std::unordered_set<std::string> vus;
    // The empty test comes first, so an empty identifier never enters the set; the set is captured
    // by reference, so copies of the predicate share it. Identifiers a, "", b, a leave a, b.
    std::erase_if(lues,
                  [&](const Conv& conv) { return conv.id.empty() || !vus.insert(conv.id).second; });
    return lues;
}

} // namespace

void Depot::appliquerEvenement(const boost::json::object& evenement, Service service) {
    // Built once, at the first event. The keys are views of string literals, which live as long as
    // the program, and the lookup needs no string of its own.
    static const std::unordered_map<std::string_view, Traitement> traitements{
        {"state", &Depot::surEtat},
        {"account", &Depot::surCompte},
        {"conversations", &Depot::surConversations},
        {"conversation", &Depot::surConversation},
        {"avatar", &Depot::surAvatar},
        {"media", &Depot::surMedia},
        {"messages", &Depot::surMessages},
        {"message", &Depot::surMessage},
        {"deleted", &Depot::surSupprimee},
        {"sent", &Depot::surEnvoi},
        {"error", &Depot::surErreur},
    };
    const auto* genre = evenement.if_contains("ev");
    // An event whose kind is absent, not a text or not in the table is dropped before any batch is
    // opened.
    if (!genre || !genre->is_string())
        return;
    const auto traitement = traitements.find(std::string_view(genre->get_string()));
    if (traitement == traitements.end())
        return;
    // Open until the handler returns, so it spans all the handler's changes. The message handlers
    // open another inside it through appliquerMessages and appliquerMessage, so batches must nest.
    const Regroupement::Lot lot(regroupement_);
    (this->*traitement->second)(evenement, service);
}

// Asks for the list only when the service turns ready: "ready" after another state, or as the
// first state known, asks; "ready" after "ready" does not. The former state must be read before
// etats_ is modified, since the iterator points into the table about to change.
void Depot::surEtat(const boost::json::object& evenement, Service service) {
    const std::string nom(service.nom());
    const auto etat = chaine(evenement, "state");
    const auto precedent = etats_->find(nom);
    const bool devientPret =
        etat == "ready" && (precedent == etats_->end() || precedent->second != "ready");
    etats_.modifier([&](auto& etats) { return placer(etats, nom, etat); });
    if (devientPret) {
        demanderListe(service);
        // Only the service of the open conversation asks for its messages again; another service
        // turning ready leaves the thread alone.
        if (const auto& ouverte = *ouverte_; ouverte && Service::pourId(*ouverte) == service)
            demanderMessages(*ouverte);
    }
    // The conversations and the account name go, but the state stays recorded as "unpaired", so a
    // later "ready" counts as a change and asks for the list again.
    if (etat == "unpaired") {
        conversations_.retirerService(service);
        comptes_.modifier([&](auto& comptes) { return retirer(comptes, nom); });
    }
}

// The command is built without any conversation, so commander would have nothing to choose a
// service by; the service is given to the emitter directly.
void Depot::demanderListe(Service service) {
    emetteur_.envoyer(service, commandeConversations());
}

void Depot::redemanderListes() {
    for (const Service service : Service::tous())
        if (const auto etat = etats_->find(std::string(service.nom()));
            etat != etats_->end() && etat->second == "ready")
            demanderListe(service);
}

void Depot::surCompte(const boost::json::object& evenement, Service service) {
    auto compte = chaine(evenement, "name");
    // The name wins; the email only stands in for an empty one.
    if (compte.empty())
        compte = chaine(evenement, "email");
    // An empty account leaves the former one.
    if (!compte.empty())
        comptes_.modifier([&](auto& comptes) {
            return placer(comptes, std::string(service.nom()), std::move(compte));
        });
}

void Depot::surConversations(const boost::json::object& evenement, Service service) {
    // Archived folders are not the list.
    if (chaine(evenement, "folder") == "archive" || booleen(evenement, "archive"))
        return;
    conversations_.remplacerListe(service, lireConvs(evenement));
}

void Depot::surConversation(const boost::json::object& evenement, Service service) {
    const auto* item = evenement.if_contains("item");
    if (!item || !item->is_object())
        return;
    // Placed again at the end of the list; an archived conversation leaves it.
    conversations_.placer(service, lireConv(item->get_object()));
}

void Depot::surAvatar(const boost::json::object& evenement, Service) {
    auto conv = chaine(evenement, "conv");
    auto chemin = chaine(evenement, "path");
    // Both texts are needed: an event with an empty path leaves the avatar already held for the
    // conversation.
    if (!conv.empty() && !chemin.empty())
        avatars_.modifier(
            conv, [&](TableTextes& avatars) { return placer(avatars, conv, std::move(chemin)); });
}

void Depot::surMedia(const boost::json::object& evenement, Service) {
    medias_.recevoir(chaine(evenement, "media_id"), chaine(evenement, "path"));
}

void Depot::surMessages(const boost::json::object& evenement, Service) {
    appliquerMessages(evenement);
}

void Depot::surMessage(const boost::json::object& evenement, Service) {
    const auto* item = evenement.if_contains("item");
    if (item && item->is_object())
        appliquerMessage(lireMsg(item->get_object()));
}

// The summary and the thread are held by separate parts, so each is told to drop the conversation.
void Depot::surSupprimee(const boost::json::object& evenement, Service service) {
    const auto conv = chaine(evenement, "conv");
    conversations_.retirer(service, conv);
    fils_.supprimer(conv);
}

void Depot::surEnvoi(const boost::json::object& evenement, Service) {
    // A success brings the message itself as a "message" event.
    if (booleen(evenement, "ok"))
        return;
    // The client's own identifier: never qualified.
    fils_.marquerEchec(chaine(evenement, "tmp_id"));
}

void Depot::surErreur(const boost::json::object& evenement, Service service) {
    const auto texte = chaine(evenement, "text");
    const auto lieu = chaine(evenement, "where");
    // Done before the text is looked at, so that an error without text also ends the loading.
    // Otherwise chargerAnciens would go on returning early for the conversation still marked as
    // loading.
    if (lieu == "messages")
        fils_.abandonnerChargement();
    // A failed search, or an error with nothing to say, leaves the error already held.
    if (texte.empty() || lieu == "search")
        return;
    erreur_.definir(std::string(service.titre()) + " : " + texte);
}

} // namespace causoir
