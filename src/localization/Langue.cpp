/*
 * Keeps the language choice and turns it into the language to display. One mutex guards the
 * choice, the provider, the observers and the ticket counter. Callbacks and provider are copied
 * under it and called after its release, because std::mutex is not recursive and a callback that
 * came back to choix() would deadlock.
 */
#include "localization/Langue.hpp"

#include <utility>

namespace causoir {

Langue::Langue(std::string choix)
    : choix_(std::move(choix)) {}

Langue& Langue::partagee() {
    static Langue instance;
    return instance;
}

std::string Langue::choixLu(std::optional<std::string_view> stocke) {
    if (stocke && (*stocke == choixAutomatique || *stocke == francais || *stocke == anglais))
        return std::string(*stocke);
    return std::string(choixAutomatique);
}

std::string Langue::choix() const {
    std::lock_guard garde(verrou);
    return choix_;
}

void Langue::definirChoix(std::string choix) {
    std::vector<std::function<void()>> aPrevenir;
    {
        std::lock_guard garde(verrou);
        if (choix == choix_)
            return;
        choix_ = std::move(choix);
        // The map is ordered by ticket, so observers run in the order they registered; one
        // unregistered by an earlier callback still runs for this change.
        for (const auto& [ticket, rappel] : observateurs)
            aPrevenir.push_back(rappel);
    }
    // Called unlocked so that an observer may read the choice or translate.
    for (const auto& rappel : aPrevenir)
        rappel();
}

void Langue::definirLanguesPreferees(Fournisseur fournisseur) {
    std::lock_guard garde(verrou);
    languesPreferees = std::move(fournisseur);
}

std::string Langue::langueAffichage() const {
    std::string courant;
    Fournisseur fournisseur;
    {
        std::lock_guard garde(verrou);
        courant = choix_;
        fournisseur = languesPreferees;
    }
    if (courant == francais || courant == anglais)
        return courant;
    // The provider may ask the platform, which can be slow: never under the lock.
    const auto preferees = fournisseur ? fournisseur() : std::vector<std::string>{};
    // Only the first language counts: a list of fr-CA then en gives French, en-GB then fr gives
    // English, and an empty list gives English.
    const bool premiereFrancaise = !preferees.empty() && preferees.front().starts_with(francais);
    return std::string(premiereFrancaise ? francais : anglais);
}

int Langue::observer(std::function<void()> rappel) {
    std::lock_guard garde(verrou);
    const int ticket = prochainTicket++;
    observateurs.emplace(ticket, std::move(rappel));
    return ticket;
}

void Langue::oublierObservateur(int ticket) {
    std::lock_guard garde(verrou);
    observateurs.erase(ticket);
}

} // namespace causoir
