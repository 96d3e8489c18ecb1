/*
 * Keeps weak references to authenticated clients' links, a count of registrations and the frames
 * noted, all under one mutex, with a condition variable that wakes waiters when something changes.
 */
#include "RegistreClients.hpp"

namespace causoir::essai {

void RegistreClients::inscrire(const std::shared_ptr<Lien>& lien) {
    std::lock_guard garde(verrou_);
    // Dropping dead links at each registration keeps the list from growing as clients come and go.
    std::erase_if(liens_, [](const auto& faible) { return faible.expired(); });
    liens_.push_back(lien);
    ++authentifications_;
    change_.notify_all();
}

int RegistreClients::authentifications() const {
    std::lock_guard garde(verrou_);
    return authentifications_;
}

void RegistreClients::diffuser(const std::string& trame) {
    std::vector<std::weak_ptr<Lien>> liens;
    {
        std::lock_guard garde(verrou_);
        // Sending from a copy keeps envoyer outside the lock; a client registered after this point
        // misses the frame.
        liens = liens_;
    }
    for (const auto& faible : liens)
        if (auto lien = faible.lock())
            lien->envoyer(trame);
}

void RegistreClients::noter(boost::json::object trame) {
    std::lock_guard garde(verrou_);
    trames_.push_back(std::move(trame));
    change_.notify_all();
}

RegistreClients::Trames RegistreClients::trames() const {
    std::lock_guard garde(verrou_);
    return trames_;
}

bool RegistreClients::attendre(const std::function<bool(const Trames&)>& condition,
                               std::chrono::steady_clock::duration limite) const {
    std::unique_lock garde(verrou_);
    // The condition is tested before any waiting, so frames already kept count. It runs with
    // verrou_ held and must not call this registry, or it would deadlock.
    return change_.wait_for(garde, limite, [&] { return condition(trames_); });
}

} // namespace causoir::essai
