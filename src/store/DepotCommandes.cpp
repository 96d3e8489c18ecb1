// The commands the screens give through the store. None waits for an answer: the answers come
// back as events.
#include "link/TexteUnicode.hpp"
#include "model/Commandes.hpp"
#include "model/Prefixes.hpp"
#include "store/Depot.hpp"
#include "store/Tables.hpp"

#include <algorithm>
#include <optional>

namespace causoir {

namespace {

// The identifier a command is about: its text "conv", else its text "media_id".
const boost::json::string* identifiantDe(const boost::json::object& commande) {
    for (const auto* cle : {"conv", "media_id"})
        if (const auto* valeur = commande.if_contains(cle); valeur && valeur->is_string())
            return &valeur->get_string();
    return nullptr;
}

} // namespace

void Depot::commander(boost::json::object commande) {
    const auto* identifiant = identifiantDe(commande);
    if (!identifiant || !connexion_)
        return;
    const auto service = Service::pourId(*identifiant);
    connexion_->envoyer(std::string(service.nom()), retirerPrefixes(commande, service));
}

void Depot::demanderMessages(const std::string& conv) {
    commander(commandeMessages(conv));
}

void Depot::ouvrirConv(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    ouverte_.definir(conv);
    const bool tenu = messages_->contains(conv);
    if (!tenu)
        chargement_.definir(conv);
    // The latest page is asked for each time, also when the thread is held.
    demanderMessages(conv);
    // Without a thread, the read mark follows the page.
    if (tenu)
        marquerLu(conv);
}

void Depot::fermerConv(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    // Another thread may already have opened; leave it alone.
    if (*ouverte_ == conv)
        ouverte_.definir(std::nullopt);
    finirChargement(conv);
}

void Depot::finirChargement(const std::string& conv) {
    if (*chargement_ == conv)
        chargement_.definir(std::nullopt);
}

void Depot::chargerAnciens(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    if (*chargement_ == conv)
        return;
    const auto fil = messages_->find(conv);
    if (fil == messages_->end())
        return;
    const auto plusAncien =
        std::ranges::find_if(fil->second, [](const Msg& msg) { return !msg.enAttente(); });
    if (plusAncien == fil->second.end())
        return;
    chargement_.definir(conv);
    commander(commandeMessagesAvant(conv, *plusAncien));
}

void Depot::marquerLu(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    const auto tenue = trouverConv(conv);
    if (!tenue || (!tenue->unread && tenue->mentions <= 0))
        return;
    envoyerLu(conv);
}

void Depot::envoyerLu(const std::string& conv) {
    std::optional<std::string_view> dernierConfirme;
    if (const auto fil = messages_->find(conv); fil != messages_->end()) {
        const auto dernier = std::ranges::find_if(fil->second.rbegin(), fil->second.rend(),
                                                  [](const Msg& msg) { return !msg.enAttente(); });
        if (dernier != fil->second.rend())
            dernierConfirme = dernier->id;
    }
    commander(commandeLu(conv, dernierConfirme));
    // Read here whether or not the command could be sent.
    modifierConv(conv, [](Conv& lue) {
        const bool change = lue.unread || lue.mentions != 0;
        lue.unread = false;
        lue.mentions = 0;
        return change;
    });
}

void Depot::envoyerTexte(const std::string& conv, std::string_view texte) {
    const Regroupement::Lot lot(regroupement_);
    const std::string propre(sansEspacesAutour(texte));
    if (propre.empty())
        return;
    ++envoiSeq_;
    const auto maintenant = horloge_();
    const auto tmpId = "causoir_" + std::to_string(maintenant) + "_" + std::to_string(envoiSeq_);
    modifierFil(conv, true, [&](Fil& fil) {
        fil.ajouter(Msg{.id = tmpId,
                        .conv = conv,
                        .text = propre,
                        .fromMe = true,
                        .time = maintenant,
                        .status = "ENVOI",
                        .tmpId = tmpId});
        return true;
    });
    commander(commandeEnvoi(conv, propre, tmpId));
}

void Depot::reessayerEnvoi(const std::string& conv, const std::string& id) {
    const Regroupement::Lot lot(regroupement_);
    std::optional<std::string> texte;
    // The failed copy goes first: the new pending one would otherwise be taken for it when the
    // server's copy is matched by text, and two bubbles would stay.
    modifierFil(conv, false, [&](Fil& fil) {
        const auto position = fil.position(id);
        if (!position || !fil[*position].enAttente() || fil[*position].status != "ÉCHEC")
            return false;
        texte = fil[*position].text;
        fil.remplacer(*position, *position + 1, {});
        return true;
    });
    if (texte)
        envoyerTexte(conv, *texte);
}

void Depot::demanderMedia(const Piece& piece) {
    if (medias_.demander(piece.mediaId))
        commander(commandeTelechargement(piece));
}

void Depot::reessayerMedia(const Piece& piece) {
    const Regroupement::Lot lot(regroupement_);
    medias_.oublierEchec(piece.mediaId);
    demanderMedia(piece);
}

} // namespace causoir
