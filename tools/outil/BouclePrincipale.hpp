#pragma once

#include "connection/ConnexionServeur.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace causoir::outil {

// The companion's main thread: closures posted from any thread wait in a queue that main runs,
// in order, while it waits for what it expects. Closures posted once the loop is gone are
// dropped, so a connection that outlives it harms nothing.
class BouclePrincipale {
public:
    using Horloge = std::chrono::steady_clock;

    BouclePrincipale();

    // Thread-safe; never blocks.
    Poster poster() const;

    // Runs the closures until `condition` holds (checked first, then after each closure) or
    // `limite` passes; whether it holds.
    bool executerJusqua(const std::function<bool()>& condition, Horloge::time_point limite);

    // Runs the closures until none came for `calme`, or `limite` passes.
    void executerJusquAuCalme(Horloge::duration calme, Horloge::time_point limite);

private:
    struct File;
    // The next closure, waiting until `limite` for one; none when it passed.
    std::function<void()> prochaine(Horloge::time_point limite);

    std::shared_ptr<File> file_;
};

} // namespace causoir::outil
