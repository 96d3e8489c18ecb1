#pragma once

#include "pairing/ConfigServeur.hpp"

#include <optional>

namespace causoir {

// Where the one server configuration is kept between runs. The store and the screens see only
// this, so the core never depends on a particular secret store. Operations are synchronous, run
// on the caller's thread and never throw; implementations say which threads they accept.
class StockageConfig {
public:
    virtual ~StockageConfig() = default;

    // The stored configuration; none when nothing usable is stored or the store cannot be read.
    virtual std::optional<ConfigServeur> charger() = 0;

    // Replaces the stored configuration; none only deletes. True when the result is stored.
    virtual bool enregistrer(const std::optional<ConfigServeur>& config) = 0;

    // Deletes the stored configuration; failures are ignored.
    virtual void effacer() = 0;
};

} // namespace causoir
