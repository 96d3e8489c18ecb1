/*
 * Carries closures from any thread to the one that runs the loop, through a locked queue. Posters
 * hold that queue weakly, so they can outlive the loop. A turn takes the whole queue under the
 * lock and runs it unlocked, which lets a closure post again without deadlock.
 */
#include "connection/BouclePrincipale.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace causoir {

struct BouclePrincipale::File {
    std::mutex verrou;
    std::condition_variable arrivee;
    std::deque<std::function<void()>> taches;
    std::function<void()> reveil; // emptied when the loop goes
    bool ouverte = true;
};

BouclePrincipale::BouclePrincipale(std::function<void()> reveil)
    : file_(std::make_shared<File>()) {
    file_->reveil = std::move(reveil);
}

BouclePrincipale::~BouclePrincipale() {
    // Declared outside the locked block so the dropped closures are destroyed after the lock is
    // released: a destructor among them that posts would otherwise block on the same mutex.
    std::deque<std::function<void()>> abandonnees;
    {
        std::lock_guard garde(file_->verrou);
        file_->ouverte = false;
        file_->reveil = nullptr;
        abandonnees.swap(file_->taches);
    }
}

Poster BouclePrincipale::poster() const {
    return [faible = std::weak_ptr<File>(file_)](std::function<void()> tache) {
        const auto file = faible.lock();
        if (!file)
            return;
        // The wake-up runs under the lock, so that the destructor cannot end while it runs.
        std::lock_guard garde(file->verrou);
        if (!file->ouverte)
            return;
        // Only the post that finds the queue empty signals; later ones are picked up by the same
        // turn.
        const bool vide = file->taches.empty();
        file->taches.push_back(std::move(tache));
        if (!vide)
            return;
        file->arrivee.notify_all();
        if (file->reveil)
            file->reveil();
    };
}

bool BouclePrincipale::executer() {
    std::deque<std::function<void()>> tour;
    {
        std::lock_guard garde(file_->verrou);
        tour.swap(file_->taches);
    }
    for (auto& tache : tour)
        tache();
    return !tour.empty();
}

bool BouclePrincipale::attendre(Horloge::time_point limite) {
    std::unique_lock garde(file_->verrou);
    return file_->arrivee.wait_until(garde, limite, [this] { return !file_->taches.empty(); });
}

bool BouclePrincipale::executerJusqua(const std::function<bool()>& condition,
                                      Horloge::time_point limite) {
    while (!condition()) {
        // The wait happens only when the turn ran nothing; otherwise the condition is checked
        // again at once.
        if (Horloge::now() >= limite || (!executer() && !attendre(limite)))
            return condition();
    }
    return true;
}

void BouclePrincipale::executerJusquAuCalme(Horloge::duration calme, Horloge::time_point limite) {
    while (Horloge::now() < limite) {
        executer();
        // Each arrival restarts the quiet period, but the wait never extends past the limit.
        if (!attendre(std::min(limite, Horloge::now() + calme)))
            return;
    }
}

} // namespace causoir
