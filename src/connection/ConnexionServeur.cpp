/*
 * Forwards each public call to a MoteurConnexion that does the work on the thread of contexte_.
 * The engine is held by shared_ptr because its coroutines share it, while this object alone owns
 * the thread. Teardown therefore follows a fixed order: thread, pending callers, engine, context.
 */
#include "connection/ConnexionServeur.hpp"

#include "connection/MoteurConnexion.hpp"

namespace causoir {

// The engine takes its executor from contexte_, so contexte_ must stay declared before moteur_;
// its thread already runs at this point.
ConnexionServeur::ConnexionServeur(ConfigServeur config, std::filesystem::path basesCaches,
                                   Poster posterPrincipal, SurNouvelles surNouvelles,
                                   DelaisConnexion delais)
    : moteur_(std::make_shared<MoteurConnexion>(std::move(config), std::move(basesCaches),
                                                contexte_.executeur(), std::move(posterPrincipal),
                                                std::move(surNouvelles), delais)) {}

ConnexionServeur::~ConnexionServeur() {
    // Joining the thread first means no handler runs there while conclureEnAttente works on the
    // engine from the owner's thread.
    contexte_.arreter();
    moteur_->conclureEnAttente();
    // The coroutines still waiting in the context, and the work they share, go with it.
    moteur_.reset();
}

void ConnexionServeur::demarrer() {
    moteur_->demarrer();
}

void ConnexionServeur::arreter() {
    moteur_->arreter();
}

void ConnexionServeur::terminer(std::function<void()> ensuite) {
    moteur_->terminer(std::move(ensuite));
}

void ConnexionServeur::envoyer(std::string svc, boost::json::object cmd) {
    moteur_->envoyer(std::move(svc), std::move(cmd));
}

void ConnexionServeur::fichier(std::string chemin,
                               std::function<void(std::optional<std::filesystem::path>)> rappel) {
    moteur_->fichier(std::move(chemin), std::move(rappel));
}

std::filesystem::path ConnexionServeur::cheminCache(std::string_view chemin) const {
    return moteur_->cheminCache(chemin);
}

const std::filesystem::path& ConnexionServeur::cache() const {
    return moteur_->cache();
}

FabriqueConnexion fabriqueConnexionServeur(std::filesystem::path basesCaches, Poster poster,
                                           DelaisConnexion delais) {
    // The closure keeps its own basesCaches and poster and copies them at each call, so one
    // factory can make several connections, each with its own I/O thread.
    return [basesCaches = std::move(basesCaches), poster = std::move(poster),
            delais](const ConfigServeur& config, SurNouvelles surNouvelles) {
        return std::make_shared<ConnexionServeur>(config, basesCaches, poster,
                                                  std::move(surNouvelles), delais);
    };
}

} // namespace causoir
