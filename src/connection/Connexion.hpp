#pragma once

#include "connection/Nouvelle.hpp"
#include "model/ConfigServeur.hpp"

#include <boost/json/object.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace causoir {

// What the store uses of a server connection. ConnexionServeur is the real one; tests may hand
// the store a stand-in that records what it is asked.
//
// Thread safety: called on the owner's main thread; events reach the owner through the
// callback it gave, on that thread, in emission order and in batches.
class Connexion {
public:
    virtual ~Connexion() = default;

    // Starts the run loop; no effect when it already runs.
    virtual void demarrer() = 0;
    // Stops the run loop and closes the current link.
    virtual void arreter() = 0;
    // Sends a command for a service now, or queues it until the link is up.
    virtual void envoyer(std::string svc, boost::json::object cmd) = 0;
    // Fetches a server path into the media cache; the local file, or none, reaches `rappel`
    // on the owner's main thread. Never blocks the caller.
    virtual void fichier(std::string chemin,
                         std::function<void(std::optional<std::filesystem::path>)> rappel) = 0;
};

// Makes the connection for a configuration; its events go to surNouvelles on the owner's main
// thread. The owner decides what "main thread" means (the GUI thread, a test's queue).
using FabriqueConnexion = std::function<std::shared_ptr<Connexion>(const ConfigServeur& config,
                                                                   SurNouvelles surNouvelles)>;

} // namespace causoir
