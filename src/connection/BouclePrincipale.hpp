#pragma once

#include "connection/Poster.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace causoir {

// The owner's main thread as the core reaches it: closures posted from any thread wait in one
// queue, and the main thread runs them by turns, each turn running everything queued when it
// began, in the order posted. An event loop runs a turn each time `reveil` tells it the queue
// is no longer empty (the app on Qt); a thread with nothing else to do runs turns with
// executerJusqua (the companion, the tests).
//
// Thread safety: the poster may be used from any thread, and outlive the loop: what is posted
// once the loop is gone is dropped, and `reveil` is never called after the destructor began.
// Everything else on the main thread.
class BouclePrincipale {
public:
    using Horloge = std::chrono::steady_clock;

    // `reveil` runs on the posting thread, once each time the queue stops being empty.
    explicit BouclePrincipale(std::function<void()> reveil = {});
    // Closures still waiting are dropped, not run.
    ~BouclePrincipale();
    BouclePrincipale(const BouclePrincipale&) = delete;
    BouclePrincipale& operator=(const BouclePrincipale&) = delete;

    Poster poster() const;

    // One turn; whether it ran anything. Closures posted meanwhile wait for the next turn.
    bool executer();

    // Runs turns until `condition` holds (checked first, then after each turn) or `limite`
    // passes; whether it holds.
    bool executerJusqua(const std::function<bool()>& condition, Horloge::time_point limite);

    // Runs turns until nothing came for `calme`, or `limite` passes.
    void executerJusquAuCalme(Horloge::duration calme, Horloge::time_point limite);

    // Calls `demande` with the function that takes its answer, which comes back through this
    // loop, and runs turns until it came or `limite` passed; none then. For a thread with
    // nothing else to do meanwhile.
    template <class T, class Demande>
    std::optional<T> attendreReponse(Demande&& demande, Horloge::time_point limite) {
        // Shared: an answer that comes after the wait must still have somewhere to go.
        const auto reponse = std::make_shared<std::optional<T>>();
        std::forward<Demande>(demande)(
            [reponse](T valeur) { reponse->emplace(std::move(valeur)); });
        executerJusqua([&] { return reponse->has_value(); }, limite);
        return std::move(*reponse);
    }

private:
    struct File;
    // Waits until something is queued; false when `limite` passed first.
    bool attendre(Horloge::time_point limite);

    std::shared_ptr<File> file_;
};

} // namespace causoir
