#pragma once

#include "connection/Connexion.hpp"
#include "connection/DelaisConnexion.hpp"
#include "connection/FilConnexion.hpp"
#include "connection/Limiteur.hpp"
#include "connection/RegistreRequetes.hpp"
#include "link/Lien.hpp"

#include <boost/asio/awaitable.hpp>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>

namespace causoir {

// Hands a closure to the owner's main thread (the GUI thread, a test's queue, a tool's loop),
// which runs the closures in the order they were posted.
using Poster = std::function<void(std::function<void()>)>;

// The authenticated, self-reconnecting connection to the paired server: its run loop, the
// commands it sends, the events it reports and the media files it fetches into the cache.
//
// Thread safety: the public members may be called from any thread (the store calls them on
// its main thread); the work runs on the connection's own I/O thread; events reach
// surNouvelle through the poster, in emission order, never synchronously. `verrou` guards the
// mutable fields and is never held while anything is awaited, sent or delivered.
//
// Lifetime: made with std::make_shared. The run loop keeps the object alive until arreter
// ends it; a transfer keeps it alive until the transfer ends. The cache directory outlives it.
class ConnexionServeur : public Connexion, public std::enable_shared_from_this<ConnexionServeur> {
public:
    // Creates the cache directory (basesCaches/"distant"/address, a failure is ignored); idle
    // until demarrer.
    ConnexionServeur(ConfigServeur config, std::filesystem::path basesCaches,
                     Poster posterPrincipal, std::function<void(Nouvelle)> surNouvelle,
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

    void fichier(std::string chemin,
                 std::function<void(std::optional<std::filesystem::path>)> rappel) override;

    // Where a server path is cached (the file need not exist).
    std::filesystem::path cheminCache(std::string_view chemin) const;
    const std::filesystem::path& cache() const { return cache_; }

private:
    struct Tache;
    struct Transfert;
    struct Connecte {
        std::shared_ptr<Lien> lien;
        std::vector<std::string> services;
    };

    // The local copy of a server path: cached and fresh, or fetched; none when the path does
    // not begin with "/", the server refused it, or the transfer failed. On the connection's
    // thread.
    boost::asio::awaitable<std::optional<std::filesystem::path>> fichier(std::string chemin);

    boost::asio::awaitable<void> boucle(std::shared_ptr<Tache> tache);
    boost::asio::awaitable<Resultat<Connecte>> connecter();
    boost::asio::awaitable<void> servir(std::shared_ptr<Lien> lien,
                                        std::vector<std::string> services,
                                        std::shared_ptr<Tache> tache);
    void traiter(std::string_view texte, Lien& lien);
    void router(std::int64_t id, boost::json::object reponse);
    void emettre(Nouvelle nouvelle);
    std::shared_ptr<Lien> lienCourant();

    static boost::asio::awaitable<std::optional<std::filesystem::path>>
    transferer(std::weak_ptr<ConnexionServeur> faible, std::string chemin,
               std::filesystem::path local);
    boost::asio::awaitable<std::optional<std::filesystem::path>>
    telecharger(std::string chemin, std::filesystem::path local);
    boost::asio::awaitable<std::optional<std::filesystem::path>>
    recevoir(CanalReponses& canal, const std::string& chemin, const std::filesystem::path& local);
    void marquerVu(const std::string& chemin);

    const ConfigServeur config_;
    const std::filesystem::path cache_;
    const Poster poster_;
    const std::shared_ptr<const std::function<void(Nouvelle)>> surNouvelle_;
    const DelaisConnexion delais_;
    std::shared_ptr<FilConnexion> fil_;

    std::mutex verrou_;
    std::shared_ptr<Lien> lien_;
    std::deque<std::string> enAttente_;
    RegistreRequetes registre_; // attentes and prochain
    std::shared_ptr<Tache> tache_;
    std::shared_ptr<Tache> derniere_; // the last run started, kept after arreter
    std::chrono::steady_clock::time_point dernierRecu_;
    std::map<std::string, std::chrono::steady_clock::time_point> vus_;
    std::map<std::string, std::shared_ptr<Transfert>> enCours_;

    Limiteur limiteur_; // on the connection's thread only
};

// Makes ConnexionServeur for the store: caches under basesCaches, events through the poster.
FabriqueConnexion fabriqueConnexionServeur(std::filesystem::path basesCaches, Poster poster,
                                           DelaisConnexion delais = {});

} // namespace causoir
