#pragma once

#include "connection/Connexion.hpp"
#include "connection/ContexteES.hpp"
#include "connection/DelaisConnexion.hpp"
#include "connection/Poster.hpp"

#include <filesystem>
#include <memory>

namespace causoir {

class MoteurConnexion;

// The authenticated, self-reconnecting connection to the paired server: its run loop, the
// commands it sends, the events it reports and the media files it fetches into the cache, on
// an I/O thread of its own.
//
// Thread safety: the public members may be called from any thread (the store calls them on
// its main thread); events reach surNouvelles through the poster, in emission order and in
// batches, never synchronously.
//
// Lifetime: its owner destroys it on its own thread, never from a callback of the connection's
// thread. Destroying it ends everything where it stands: the run and the transfers stop, the
// I/O thread is joined, every fichier still waiting receives none and every terminer is told,
// through the poster. The cache directory outlives it.
class ConnexionServeur final : public Connexion {
public:
    // Creates the cache directory (basesCaches/"distant"/address, a failure is ignored); idle
    // until demarrer.
    ConnexionServeur(ConfigServeur config, std::filesystem::path basesCaches,
                     Poster posterPrincipal, SurNouvelles surNouvelles,
                     DelaisConnexion delais = {});
    ~ConnexionServeur() override;

    ConnexionServeur(const ConnexionServeur&) = delete;
    ConnexionServeur& operator=(const ConnexionServeur&) = delete;

    void demarrer() override;
    // The current link is cut at once; a connected run reports coupe and ends, pending
    // requests receive "connexion perdue". Queued commands are kept.
    void arreter() override;
    // As arreter, but the commands already sent are written out and the link ends with a
    // clean TLS close; `ensuite` is posted to the main thread once the last run loop started
    // has ended (at once when none was started).
    void terminer(std::function<void()> ensuite);

    // A command whose "cmd" is "quit" is dropped; at most 500 wait for a link, oldest dropped.
    void envoyer(std::string svc, boost::json::object cmd) override;

    // The local copy, or none when the path does not begin with "/", the server refused it,
    // the transfer failed or the connection was destroyed first.
    void fichier(std::string chemin,
                 std::function<void(std::optional<std::filesystem::path>)> rappel) override;

    // Where a server path is cached (the file need not exist).
    std::filesystem::path cheminCache(std::string_view chemin) const;
    const std::filesystem::path& cache() const;

private:
    ContexteES contexte_;
    // Shared with its coroutines; released before the context goes, so that it goes with the
    // last of them.
    std::shared_ptr<MoteurConnexion> moteur_;
};

// Makes ConnexionServeur for the store: caches under basesCaches, events through the poster.
FabriqueConnexion fabriqueConnexionServeur(std::filesystem::path basesCaches, Poster poster,
                                           DelaisConnexion delais = {});

} // namespace causoir
