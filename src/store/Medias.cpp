/*
 * An identifier waits in `demandes_` from the accepted request until `recevoir` files it as a path
 * or a failure; a failure blocks new requests until it is forgotten or a path arrives.
 */
#include "store/Medias.hpp"

#include "store/Tables.hpp"

#include <utility>

namespace causoir {

Medias::Medias(Regroupement& regroupement)
    : chemins_(regroupement)
    , echecs_(regroupement) {}

bool Medias::demander(const std::string& id) {
    if (id.empty() || chemins_->contains(id) || echecs_->contains(id) || demandes_.contains(id))
        return false;
    demandes_.insert(id);
    return true;
}

void Medias::oublierEchec(const std::string& id) {
    echecs_.modifier(id, [&](Ensemble& echecs) { return retirer(echecs, id); });
    demandes_.erase(id);
}

void Medias::recevoir(const std::string& id, std::string chemin) {
    demandes_.erase(id);
    if (chemin.empty()) {
        // A path already held for this identifier stays in `chemins_`.
        echecs_.modifier(id, [&](Ensemble& echecs) { return ajouter(echecs, id); });
        return;
    }
    chemins_.modifier(id, [&](Chemins& chemins) { return placer(chemins, id, std::move(chemin)); });
    // A path that comes after a failure clears that failure.
    echecs_.modifier(id, [&](Ensemble& echecs) { return retirer(echecs, id); });
}

void Medias::vider() {
    chemins_.definir({});
    echecs_.definir({});
    demandes_.clear();
}

} // namespace causoir
