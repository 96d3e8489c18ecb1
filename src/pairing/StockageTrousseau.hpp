#pragma once

#include "pairing/StockageConfig.hpp"

#include <chrono>
#include <string>
#include <string_view>

namespace causoir {

// The application's reverse-domain identifier, and the key of its one secret-store item.
inline constexpr std::string_view identifiantApplication = "org.causoir.client";
inline constexpr std::string_view compteTrousseau = "serveur";
std::string serviceTrousseau();

// How long one operation waits for a secret store that does not answer.
inline constexpr std::chrono::seconds delaiTrousseau{5};

// The configuration kept as one item of the platform's secret store (Keychain, Secret Service,
// Credential Store), under (serviceTrousseau(), compteTrousseau). Never falls back to a plain
// file. Each operation waits for the store on a local event loop, at most `delai` in all: an
// absent, locked or silent store reads as none and saves as false. Call only on a thread that
// runs under a QCoreApplication (the GUI thread in the app); the token is never logged.
class StockageTrousseau final : public StockageConfig {
public:
    // `service` other than the default only for tests, so they never touch the user's item.
    explicit StockageTrousseau(std::string service = serviceTrousseau(),
                               std::chrono::milliseconds delai = delaiTrousseau);

    std::optional<ConfigServeur> charger() override;
    bool enregistrer(const std::optional<ConfigServeur>& config) override;
    void effacer() override;

private:
    std::string service_;
    std::chrono::milliseconds delai_;
};

} // namespace causoir
