#pragma once

#include "connection/DelaisConnexion.hpp"
#include "connection/FileNouvelles.hpp"
#include "connection/Limiteur.hpp"
#include "connection/Nouvelle.hpp"
#include "connection/Poster.hpp"
#include "connection/RegistreRequetes.hpp"
#include "link/Lien.hpp"
#include "model/ConfigServeur.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace causoir {

// The work of one server connection on its I/O context: the run loop, the commands it sends,
// the events it reports, the media files it fetches into the cache. Its coroutines share it;
// ConnexionServeur owns the context and ends them all when it goes.
//
// Thread safety: the public members may be called from any thread; the work runs on the
// executor given at construction; events reach surNouvelles through the poster, in emission
// order and in batches, never synchronously. `verrou` guards the mutable fields and is never held
// while anything is awaited, sent or delivered.
class MoteurConnexion : public std::enable_shared_from_this<MoteurConnexion> {
public:
    using RappelFichier = std::function<void(std::optional<std::filesystem::path>)>;

    // Creates the cache directory (basesCaches/"distant"/address, a failure is ignored); idle
    // until demarrer.
    MoteurConnexion(ConfigServeur config, std::filesystem::path basesCaches,
                    boost::asio::any_io_executor executeur, Poster posterPrincipal,
                    SurNouvelles surNouvelles, DelaisConnexion delais);
    MoteurConnexion(const MoteurConnexion&) = delete;
    MoteurConnexion& operator=(const MoteurConnexion&) = delete;

    void demarrer();
    void arreter();
    void terminer(std::function<void()> ensuite);
    void envoyer(std::string svc, boost::json::object cmd);
    void fichier(std::string chemin, RappelFichier rappel);

    // Once nothing runs on the executor any more: every fichier still waiting receives none,
    // and what waits for the end of the run (terminer) is told, through the poster.
    void conclureEnAttente();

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
    // not begin with "/", the server refused it, or the transfer failed.
    boost::asio::awaitable<std::optional<std::filesystem::path>> fichier(std::string chemin);
    void livrerFichier(std::uint64_t numero, std::optional<std::filesystem::path> local);

    boost::asio::awaitable<void> boucle(std::shared_ptr<Tache> tache);
    boost::asio::awaitable<Resultat<Connecte>> connecter();
    boost::asio::awaitable<void> servir(std::shared_ptr<Lien> lien,
                                        std::vector<std::string> services,
                                        std::shared_ptr<Tache> tache);
    void traiter(std::string_view texte, Lien& lien);
    void router(std::int64_t id, boost::json::object reponse);
    void emettre(Nouvelle nouvelle);
    std::shared_ptr<Lien> lienCourant();

    boost::asio::awaitable<std::optional<std::filesystem::path>>
    transferer(std::string chemin, std::filesystem::path local);
    boost::asio::awaitable<std::optional<std::filesystem::path>>
    telecharger(std::string chemin, std::filesystem::path local);
    boost::asio::awaitable<std::optional<std::filesystem::path>>
    recevoir(CanalReponses& canal, const std::string& chemin, const std::filesystem::path& local);
    void marquerVu(const std::string& chemin);

    const ConfigServeur config_;
    const std::filesystem::path cache_;
    const boost::asio::any_io_executor executeur_;
    const Poster poster_;
    const std::shared_ptr<FileNouvelles> nouvelles_;
    const DelaisConnexion delais_;

    std::mutex verrou_;
    std::shared_ptr<Lien> lien_;
    std::deque<std::string> enAttente_;
    RegistreRequetes registre_; // attentes and prochain
    std::shared_ptr<Tache> tache_;
    std::shared_ptr<Tache> derniere_;           // the last run started, kept after arreter
    std::vector<std::function<void()>> aLaFin_; // posted once derniere_ has ended
    std::chrono::steady_clock::time_point dernierRecu_;
    std::map<std::string, std::chrono::steady_clock::time_point> vus_;
    std::map<std::string, std::shared_ptr<Transfert>> enCours_;
    std::map<std::uint64_t, RappelFichier> rappels_; // the fichier calls not answered yet
    std::uint64_t prochainRappel_ = 1;

    Limiteur limiteur_; // on the executor only
};

} // namespace causoir
