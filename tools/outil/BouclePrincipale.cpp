/*
 * Passes closures from the posting threads to the one that runs the loop. Each Poster shares
 * ownership of the queue, so it can still push after the loop is gone. Closures are taken out
 * under the lock but run without it, so they can post others.
 */
#include "BouclePrincipale.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace causoir::outil {

struct BouclePrincipale::File {
    std::mutex verrou;
    std::condition_variable arrivee;
    std::deque<std::function<void()>> taches;
};

BouclePrincipale::BouclePrincipale()
    : file_(std::make_shared<File>()) {}

Poster BouclePrincipale::poster() const {
    return [file = file_](std::function<void()> tache) {
        const std::lock_guard garde(file->verrou);
        file->taches.push_back(std::move(tache));
        file->arrivee.notify_one();
    };
}

std::function<void()> BouclePrincipale::prochaine(Horloge::time_point limite) {
    std::unique_lock garde(file_->verrou);
    // Once the limit has passed, a closure already queued is still returned; an empty function
    // means there was none.
    if (!file_->arrivee.wait_until(garde, limite, [this] { return !file_->taches.empty(); }))
        return {};
    auto tache = std::move(file_->taches.front());
    file_->taches.pop_front();
    return tache;
}

bool BouclePrincipale::executerJusqua(const std::function<bool()>& condition,
                                      Horloge::time_point limite) {
    while (!condition()) {
        const auto tache = prochaine(limite);
        if (!tache)
            return condition();
        tache();
    }
    return true;
}

void BouclePrincipale::executerJusquAuCalme(Horloge::duration calme, Horloge::time_point limite) {
    // The quiet time starts over after each closure has run, while `limite` stays fixed.
    while (const auto tache = prochaine(std::min(limite, Horloge::now() + calme)))
        tache();
}

} // namespace causoir::outil
