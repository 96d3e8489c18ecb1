#pragma once

#include "pairing/StockageConfig.hpp"

namespace causoir {

// A StockageConfig that keeps the configuration in memory for the object's lifetime: for tests
// and stand-ins. Not thread-safe; use it from one thread, as the real store is used.
class StockageMemoire final : public StockageConfig {
public:
    std::optional<ConfigServeur> charger() override { return contenu_; }

    bool enregistrer(const std::optional<ConfigServeur>& config) override {
        contenu_ = config;
        return true;
    }

    void effacer() override { contenu_.reset(); }

private:
    std::optional<ConfigServeur> contenu_;
};

} // namespace causoir
