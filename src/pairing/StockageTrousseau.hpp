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
// file. The operations run one at a time, in the order asked, on the secret store's own thread
// (one for the process, ended with the application object), each bounded by `delai`: an
// absent, locked or silent store reads as none and saves as false. Answers go through
// `poster`. The token is never logged.
//
// Thread safety: create, call and destroy it on the owner's main thread, while a
// QCoreApplication exists. Destroying it waits for the operations already asked (each at most
// `delai`), so a configuration saved just before the end is kept; their answers still go to
// the poster.
class StockageTrousseau final : public StockageConfig {
public:
    // `service` other than the default only for tests, so they never touch the user's item.
    explicit StockageTrousseau(PosterReponses poster, std::string service = serviceTrousseau(),
                               std::chrono::milliseconds delai = delaiTrousseau);
    ~StockageTrousseau() override;
    StockageTrousseau(const StockageTrousseau&) = delete;
    StockageTrousseau& operator=(const StockageTrousseau&) = delete;

    void charger(SuiteCharger suite) override;
    void enregistrer(const std::optional<ConfigServeur>& config,
                     SuiteEnregistrer suite = {}) override;
    void effacer(SuiteEffacer suite = {}) override;

private:
    const PosterReponses poster_;
    const std::string service_;
    const std::chrono::milliseconds delai_;
};

} // namespace causoir
