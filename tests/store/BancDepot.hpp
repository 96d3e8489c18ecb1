#pragma once

#include "connection/BouclePrincipale.hpp"
#include "model/ObjetJson.hpp"
#include "pairing/StockageMemoire.hpp"
#include "store/ConnexionEnregistreuse.hpp"
#include "store/Depot.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace causoir {

// A store over an in-memory configuration (read by the time it is built), a recording
// connection and a clock the test sets.
// The caches base is a fresh directory removed at the end.
class BancDepot {
public:
    static ConfigServeur configEssai() {
        return {.adresse = "127.0.0.1:47800", .empreinte = "ab", .jeton = "jeton", .nom = "essai"};
    }

    explicit BancDepot(std::optional<ConfigServeur> config = configEssai())
        : base(std::filesystem::temp_directory_path() /
               ("causoir-depot-" + std::to_string(::getpid()) + "-" +
                std::to_string(++compteur()))) {
        stockage.enregistrer(config);
        depot = std::make_unique<Depot>(stockage, fabrique.fabrique(), base,
                                        [this] { return maintenant; });
        boucle.executer(); // the stored configuration comes back
    }
    ~BancDepot() {
        depot.reset();
        std::error_code ignoree;
        std::filesystem::remove_all(base, ignoree);
    }
    BancDepot(const BancDepot&) = delete;
    BancDepot& operator=(const BancDepot&) = delete;

    // In the foreground with a connection.
    ConnexionEnregistreuse& brancher() {
        depot->premierPlan().definir(true);
        depot->brancher();
        return *fabrique.faites.back();
    }
    // What the current connection was sent.
    std::vector<ConnexionEnregistreuse::Envoi>& envois() { return fabrique.faites.back()->envois; }

    void evenement(std::string svc, std::string_view json) {
        depot->appliquerNouvelle(nouvelle::Evenement{std::move(svc), objetJson(json)});
    }
    void marques(std::string_view json) {
        depot->appliquerNouvelle(nouvelle::Marques{objetJson(json)});
    }

    const std::vector<Conv>& convsDe(Service service) const { return depot->convs()->at(service); }
    const Fil& fil(const std::string& conv) const { return depot->messages()->at(conv); }

    std::int64_t maintenant = 1'700'000'000'000;
    std::filesystem::path base;
    BouclePrincipale boucle;
    StockageMemoire stockage{boucle.poster()};
    FabriqueEnregistreuse fabrique;
    std::unique_ptr<Depot> depot;

private:
    static int& compteur() {
        static int valeur = 0;
        return valeur;
    }
};

} // namespace causoir
