#pragma once

#include "connection/BouclePrincipale.hpp"
#include "pairing/StockageTrousseau.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace causoir {

// The real secret store as a test reads best: each call waits, on the test's main loop, for
// the store's answer. The store itself stays at hand for tests of its asynchronous side.
class TrousseauAttendu {
public:
    explicit TrousseauAttendu(std::string service, std::chrono::milliseconds delai = delaiTrousseau)
        : delai_(delai)
        , stockage_(boucle_.poster(), std::move(service), delai) {}

    std::optional<ConfigServeur> charger() {
        return attendre<std::optional<ConfigServeur>>(
                   [&](auto rendre) { stockage_.charger(std::move(rendre)); })
            .value_or(std::nullopt);
    }
    bool enregistrer(const std::optional<ConfigServeur>& config) {
        return attendre<bool>(
                   [&](auto rendre) { stockage_.enregistrer(config, std::move(rendre)); })
            .value_or(false);
    }
    void effacer() {
        attendre<bool>([&](auto rendre) { stockage_.effacer([rendre] { rendre(true); }); });
    }

    BouclePrincipale& boucle() { return boucle_; }
    StockageTrousseau& stockage() { return stockage_; }

private:
    // The store answers within its own delay; this only guards against a lost answer.
    template <class T, class Demande> std::optional<T> attendre(Demande demande) {
        return boucle_.attendreReponse<T>(demande, BouclePrincipale::Horloge::now() + 2 * delai_ +
                                                       std::chrono::seconds(1));
    }

    const std::chrono::milliseconds delai_;
    BouclePrincipale boucle_;
    StockageTrousseau stockage_;
};

} // namespace causoir
