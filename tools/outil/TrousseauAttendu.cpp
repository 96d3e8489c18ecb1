/*
 * Makes the asynchronous secret store synchronous: each call creates its own loop and store
 * object, sends the request and runs the loop until the answer or the deadline.
 */
#include "TrousseauAttendu.hpp"

#include "connection/BouclePrincipale.hpp"
#include "pairing/StockageTrousseau.hpp"

namespace causoir::outil {

namespace {

// The secret store answers within its own delay; this only guards against a lost answer.
constexpr auto attente = delaiTrousseau + std::chrono::seconds(1);

// An empty result means that no answer came in time, whatever T is.
template <class T, class Demande> std::optional<T> attendre(Demande demande) {
    BouclePrincipale boucle;
    StockageTrousseau stockage(boucle.poster());
    return boucle.attendreReponse<T>([&](auto rendre) { demande(stockage, std::move(rendre)); },
                                     BouclePrincipale::Horloge::now() + attente);
}

} // namespace

std::optional<ConfigServeur> configStockee() {
    // T is itself optional here, so value_or merges "no answer" with "nothing stored".
    return attendre<std::optional<ConfigServeur>>([](StockageTrousseau& stockage, auto rendre) {
               stockage.charger(std::move(rendre));
           })
        .value_or(std::nullopt);
}

bool stockerConfig(const ConfigServeur& config) {
    // A failed write and a missing answer both give false.
    return attendre<bool>([&](StockageTrousseau& stockage, auto rendre) {
               stockage.enregistrer(config, std::move(rendre));
           })
        .value_or(false);
}

} // namespace causoir::outil
