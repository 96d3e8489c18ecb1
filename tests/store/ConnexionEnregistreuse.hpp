#pragma once

#include "connection/Connexion.hpp"

#include <boost/json/object.hpp>
#include <memory>
#include <string>
#include <vector>

namespace causoir {

// A stand-in for the server connection that records what the store asks of it, for tests where
// the wire is not the point. Media files are never found.
class ConnexionEnregistreuse final : public Connexion {
public:
    struct Envoi {
        std::string svc;
        boost::json::object cmd;
        bool operator==(const Envoi&) const = default;
    };

    void demarrer() override { ++demarrages; }
    void arreter() override { ++arrets; }
    void envoyer(std::string svc, boost::json::object cmd) override {
        envois.push_back({std::move(svc), std::move(cmd)});
    }
    void fichier(std::string chemin,
                 std::function<void(std::optional<std::filesystem::path>)> rappel) override {
        fichiers.push_back(std::move(chemin));
        rappel(std::nullopt);
    }

    int demarrages = 0;
    int arrets = 0;
    std::vector<Envoi> envois;
    std::vector<std::string> fichiers;
};

// Makes recording connections and keeps each one with the event callback the store gave it.
class FabriqueEnregistreuse {
public:
    FabriqueConnexion fabrique() {
        return [this](const ConfigServeur& config, SurNouvelles surNouvelles) {
            configs.push_back(config);
            rappels.push_back(std::move(surNouvelles));
            faites.push_back(std::make_shared<ConnexionEnregistreuse>());
            return faites.back();
        };
    }

    std::vector<ConfigServeur> configs;
    std::vector<SurNouvelles> rappels;
    std::vector<std::shared_ptr<ConnexionEnregistreuse>> faites;
};

} // namespace causoir
