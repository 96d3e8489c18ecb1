/*
 * Lets a command written as straight-line code use an asynchronous connection. Events reach
 * recevoir through the session's loop, which notes whether the link came up or failed, then hands
 * them to the caller's function. They advance only while the loop runs, that is inside brancher,
 * attendre or the destructor.
 */
#include "SessionConnexion.hpp"

#include "TrousseauAttendu.hpp"

#include <QStandardPaths>
#include <iostream>

namespace causoir::outil {

SessionConnexion::SessionConnexion(std::function<void(const Nouvelle&)> surNouvelle)
    : surNouvelle_(std::move(surNouvelle)) {}

std::unique_ptr<SessionConnexion>
SessionConnexion::ouvrir(std::function<void(const Nouvelle&)> surNouvelle) {
    const auto config = configStockee();
    if (!config) {
        std::cerr << "aucune configuration enregistrée\n";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. The callback below keeps the
    // raw pointer, which stays valid when the unique_ptr is moved.
    std::unique_ptr<SessionConnexion> session(new SessionConnexion(std::move(surNouvelle)));
    const std::filesystem::path caches =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    // The events run on the session's own loop, which goes with it.
    session->connexion_ =
        std::make_shared<ConnexionServeur>(*config, caches, session->boucle_.poster(),
                                           [moi = session.get()](std::vector<Nouvelle> lot) {
                                               for (const auto& nouvelle : lot)
                                                   moi->recevoir(nouvelle);
                                           });
    return session;
}

// The state is updated before the caller's function runs. branche_ is never reset, and erreur_
// keeps the latest text.
void SessionConnexion::recevoir(const Nouvelle& nouvelle) {
    if (std::holds_alternative<nouvelle::Branche>(nouvelle))
        branche_ = true;
    if (const auto* erreur = std::get_if<nouvelle::Erreur>(&nouvelle))
        erreur_ = erreur->texte;
    if (surNouvelle_)
        surNouvelle_(nouvelle);
}

// The loop runs here while the members still exist. Events may still reach surNouvelle_ during it,
// so whatever that captures must outlive the session.
SessionConnexion::~SessionConnexion() {
    bool finie = false;
    connexion_->terminer([&finie] { finie = true; });
    boucle_.executerJusqua([&] { return finie; }, Horloge::now() + finPropre);
}

bool SessionConnexion::attendre(const std::function<bool()>& condition,
                                Horloge::time_point limite) {
    return boucle_.executerJusqua(condition, limite);
}

bool SessionConnexion::brancher() {
    connexion_->demarrer();
    // Either outcome ends the wait; with both noted, branche_ wins. With neither, the time ran out
    // and the fallback text is printed.
    attendre([this] { return branche_ || erreur_; }, Horloge::now() + attenteBranche);
    if (branche_)
        return true;
    std::cerr << erreur_.value_or("le serveur ne répond pas") << "\n";
    return false;
}

} // namespace causoir::outil
