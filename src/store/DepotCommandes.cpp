// The commands the screens give through the store. None waits for an answer: the answers come
// back as events.
#include "link/TexteUnicode.hpp"
#include "model/Commandes.hpp"
#include "store/Depot.hpp"

#include <optional>

namespace causoir {

void Depot::commander(boost::json::object commande) {
    emetteur_.commander(commande);
}

void Depot::demanderMessages(const std::string& conv) {
    commander(commandeMessages(conv));
}

void Depot::ouvrirConv(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    ouverte_.definir(conv);
    const bool tenu = fils_.tient(conv);
    if (!tenu)
        fils_.commencerChargement(conv);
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
    fils_.finirChargement(conv);
}

void Depot::chargerAnciens(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    if (*fils_.chargement() == conv)
        return;
    const Msg* plusAncien = fils_.plusAncienConfirme(conv);
    if (!plusAncien)
        return;
    auto commande = commandeMessagesAvant(conv, *plusAncien);
    fils_.commencerChargement(conv);
    commander(std::move(commande));
}

void Depot::marquerLu(const std::string& conv) {
    const Regroupement::Lot lot(regroupement_);
    const auto tenue = trouverConv(conv);
    if (!tenue || (!tenue->unread && tenue->mentions <= 0))
        return;
    envoyerLu(conv);
}

void Depot::envoyerLu(const std::string& conv) {
    commander(commandeLu(conv, fils_.dernierConfirme(conv)));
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
    const auto maintenant = horloge_();
    const auto tmpId = emetteur_.identifiantEnvoi(maintenant);
    fils_.ajouterEnAttente(Msg{.id = tmpId,
                               .conv = conv,
                               .text = propre,
                               .fromMe = true,
                               .time = maintenant,
                               .status = "ENVOI",
                               .tmpId = tmpId});
    commander(commandeEnvoi(conv, propre, tmpId));
}

void Depot::reessayerEnvoi(const std::string& conv, const std::string& id) {
    const Regroupement::Lot lot(regroupement_);
    // The failed copy goes first: the new pending one would otherwise be taken for it when the
    // server's copy is matched by text, and two bubbles would stay.
    const auto texte = fils_.retirerEchec(conv, id);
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
