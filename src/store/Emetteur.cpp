/*
 * Commands leave by one path: commander picks the service from the identifier and calls envoyer,
 * which strips the prefixes and tests the connection at each send.
 */
#include "store/Emetteur.hpp"

#include "model/Prefixes.hpp"

namespace causoir {

namespace {

// The identifier a command is about: its text "conv", else its text "media_id".
const boost::json::string* identifiantDe(const boost::json::object& commande) {
    // A "conv" that is present but not a text falls through to "media_id". The pointer returned
    // leads into the command.
    for (const auto* cle : {"conv", "media_id"})
        if (const auto* valeur = commande.if_contains(cle); valeur && valeur->is_string())
            return &valeur->get_string();
    return nullptr;
}

} // namespace

Emetteur::Emetteur(const std::shared_ptr<Connexion>& connexion)
    : connexion_(connexion) {}

void Emetteur::commander(const boost::json::object& commande) const {
    if (const auto* identifiant = identifiantDe(commande))
        envoyer(Service::pourId(*identifiant), commande);
}

void Emetteur::envoyer(Service service, const boost::json::object& commande) const {
    if (connexion_)
        connexion_->envoyer(std::string(service.nom()), retirerPrefixes(commande, service));
}

std::string Emetteur::identifiantEnvoi(std::int64_t maintenant) {
    // The counter keeps two texts of the same millisecond apart: at 1000 they get causoir_1000_1
    // and causoir_1000_2.
    ++envoiSeq_;
    return "causoir_" + std::to_string(maintenant) + "_" + std::to_string(envoiSeq_);
}

} // namespace causoir
