#pragma once

#include "pairing/StockageConfig.hpp"

#include <utility>

namespace causoir {

// A StockageConfig that keeps the configuration in memory for the object's lifetime: for tests
// and stand-ins. Each operation takes effect at once; its answer goes through `poster`, as the
// real store's does. Not thread-safe; use it from one thread, as the real store is used.
class StockageMemoire final : public StockageConfig {
public:
    explicit StockageMemoire(PosterReponses poster)
        : poster_(std::move(poster)) {}

    void charger(SuiteCharger suite) override {
        poster_([suite = std::move(suite), contenu = contenu_] { suite(contenu); });
    }

    void enregistrer(const std::optional<ConfigServeur>& config,
                     SuiteEnregistrer suite = {}) override {
        contenu_ = config;
        if (suite)
            poster_([suite = std::move(suite)] { suite(true); });
    }

    void effacer(SuiteEffacer suite = {}) override {
        contenu_.reset();
        if (suite)
            poster_(std::move(suite));
    }

    // What is stored now, for tests to look at.
    const std::optional<ConfigServeur>& contenu() const { return contenu_; }

private:
    const PosterReponses poster_;
    std::optional<ConfigServeur> contenu_;
};

} // namespace causoir
