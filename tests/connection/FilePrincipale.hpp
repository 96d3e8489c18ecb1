#pragma once

#include "connection/ConnexionServeur.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace causoir {

// The "main thread" of a test: closures posted from any thread wait in a queue that the test
// thread runs, in order, while it waits for what it expects.
class FilePrincipale {
public:
    using Duree = std::chrono::steady_clock::duration;
    static constexpr Duree patience = std::chrono::seconds(20); // only reached on failure

    Poster poster() {
        return [this](std::function<void()> tache) {
            std::lock_guard garde(verrou_);
            file_.push_back(std::move(tache));
            arrivee_.notify_one();
        };
    }

    // Runs the posted closures until `condition` holds; false when `limite` passed first.
    bool executerJusqua(const std::function<bool()>& condition, Duree limite = patience) {
        const auto fin = std::chrono::steady_clock::now() + limite;
        while (!condition()) {
            std::unique_lock garde(verrou_);
            if (!arrivee_.wait_until(garde, fin, [this] { return !file_.empty(); }))
                return condition();
            auto tache = std::move(file_.front());
            file_.pop_front();
            garde.unlock();
            tache();
        }
        return true;
    }

    // Runs whatever arrives during `duree`.
    void executerPendant(Duree duree) {
        executerJusqua([] { return false; }, duree);
    }

private:
    std::mutex verrou_;
    std::condition_variable arrivee_;
    std::deque<std::function<void()>> file_;
};

} // namespace causoir
