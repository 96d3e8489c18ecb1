#pragma once

#include "model/ConfigServeur.hpp"

#include <functional>
#include <optional>

namespace causoir {

// Where the one server configuration is kept between runs. The store and the screens see only
// this, so the core never depends on a particular secret store.
//
// Operations return at once and never throw; they take effect one after the other in the order
// they were asked, and each answer reaches its `suite` later on the owner's main thread, never
// inside a call, so nothing the main thread has queued runs in the middle of the caller's work.
// Call them on the owner's main thread.
class StockageConfig {
public:
    // How an implementation hands its answers to the owner's main thread: the owner's poster.
    using PosterReponses = std::function<void(std::function<void()>)>;
    using SuiteCharger = std::function<void(std::optional<ConfigServeur>)>;
    using SuiteEnregistrer = std::function<void(bool)>;
    using SuiteEffacer = std::function<void()>;

    virtual ~StockageConfig() = default;

    // The stored configuration; none when nothing usable is stored or the store cannot be read.
    virtual void charger(SuiteCharger suite) = 0;

    // Replaces the stored configuration; none only deletes. True when the result is stored.
    virtual void enregistrer(const std::optional<ConfigServeur>& config,
                             SuiteEnregistrer suite = {}) = 0;

    // Deletes the stored configuration; failures are ignored.
    virtual void effacer(SuiteEffacer suite = {}) = 0;
};

} // namespace causoir
