// The media side of ConnexionServeur: the cache, the shared transfers and their replies.
#include "connection/CheminsCache.hpp"
#include "connection/ConnexionServeur.hpp"
#include "connection/FichierPartiel.hpp"
#include "connection/HachageFichier.hpp"
#include "model/LectureJson.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace causoir {

namespace asio = boost::asio;
using asio::awaitable;
using Horloge = std::chrono::steady_clock;
using CheminLocal = std::optional<std::filesystem::path>;

namespace {

// as_tuple returns the error code instead of throwing it, so a cancelled wait resumes its
// coroutine normally.
constexpr auto attendu = asio::as_tuple(asio::use_awaitable);

bool existe(const std::filesystem::path& local) {
    std::error_code ignoree;
    return std::filesystem::is_regular_file(local, ignoree);
}

CheminLocal siPresent(const std::filesystem::path& local) {
    return existe(local) ? CheminLocal(local) : std::nullopt;
}

} // namespace

// One transfer of a path, whose result every caller of that path receives.
struct ConnexionServeur::Transfert {
    // With an expiry at the end of time, only cancel() wakes the waiters, all of them together.
    explicit Transfert(asio::any_io_executor executeur)
        : fini(std::move(executeur), Horloge::time_point::max()) {}

    awaitable<CheminLocal> resultat() {
        // A caller arriving after conclure finds issue set and must not wait: nothing would cancel
        // the timer again.
        while (!issue)
            co_await fini.async_wait(attendu);
        co_return *issue;
    }

    void conclure(CheminLocal local) {
        issue = std::move(local);
        fini.cancel();
    }

    asio::steady_timer fini; // cancelled when the result is known
    // The outer optional is empty while the transfer runs, the inner one when it ended without a
    // file.
    std::optional<CheminLocal> issue;
};

std::filesystem::path ConnexionServeur::cheminCache(std::string_view chemin) const {
    // The qualifier is needed, because the member hides the free function of the same name.
    return causoir::cheminCache(cache_, chemin);
}

void ConnexionServeur::fichier(std::string chemin, std::function<void(CheminLocal)> rappel) {
    asio::co_spawn(
        fil_->executeur(),
        [moi = shared_from_this(), chemin = std::move(chemin)] { return moi->fichier(chemin); },
        [poster = poster_, rappel = std::move(rappel)](std::exception_ptr, CheminLocal local) {
            poster([rappel, local = std::move(local)] { rappel(local); });
        });
}

awaitable<CheminLocal> ConnexionServeur::fichier(std::string chemin) {
    if (!chemin.starts_with('/'))
        co_return std::nullopt;
    auto local = cheminCache(chemin);
    const bool present = existe(local);

    std::shared_ptr<Transfert> transfert;
    bool nouveau = false;
    std::shared_ptr<Lien> lien;
    {
        std::lock_guard garde(verrou_);
        const auto vu = vus_.find(chemin);
        // A file deleted from disk is fetched again however recent its entry. With the default 600
        // s, a copy confirmed 599 s ago is returned at once, one confirmed 600 s ago is not.
        if (present && vu != vus_.end() && Horloge::now() - vu->second < delais_.fraicheur)
            co_return local;
        // Lookup and insertion share one lock, so simultaneous callers of a path get the same
        // Transfert and only the first starts the download.
        if (auto enCours = enCours_.find(chemin); enCours != enCours_.end()) {
            transfert = enCours->second;
        } else {
            transfert = std::make_shared<Transfert>(fil_->executeur());
            enCours_.emplace(chemin, transfert);
            nouveau = true;
        }
        lien = lien_;
    }
    if (nouveau) {
        // The transfer runs apart from this caller and goes on if it returns early below; the
        // handler keeps the Transfert alive until conclure.
        asio::co_spawn(fil_->executeur(), transferer(weak_from_this(), chemin, local),
                       [transfert](std::exception_ptr, CheminLocal resultat) {
                           transfert->conclure(std::move(resultat));
                       });
    }
    // Without a link, the copy at hand is shown now; the transfer refreshes it later.
    if (present && !lien)
        co_return local;
    co_return co_await transfert->resultat();
}

awaitable<CheminLocal> ConnexionServeur::transferer(std::weak_ptr<ConnexionServeur> faible,
                                                    std::string chemin,
                                                    std::filesystem::path local) {
    auto moi = faible.lock();
    if (!moi)
        co_return std::nullopt;
    auto resultat = co_await moi->telecharger(chemin, local);
    // Declared after moi, so the mutex is unlocked before this reference to the connection is
    // released.
    std::lock_guard garde(moi->verrou_);
    moi->enCours_.erase(chemin);
    co_return resultat;
}

awaitable<CheminLocal> ConnexionServeur::telecharger(std::string chemin,
                                                     std::filesystem::path local) {
    // The wait for a link is not cut short: the caller gave the transfer time to happen.
    asio::steady_timer pause(fil_->executeur());
    auto lien = lienCourant();
    // With the defaults, 60 pauses of 500 ms: about 30 s before giving up on a link.
    for (int essai = 0; !lien && essai < delais_.essaisLien; ++essai) {
        pause.expires_after(delais_.attenteLien);
        co_await pause.async_wait(attendu);
        lien = lienCourant();
    }
    if (!lien)
        co_return siPresent(local);

    // Taken only once a link was seen, so transfers waiting for one occupy no slot. Place gives
    // the slot back on every way out, exceptions included.
    co_await limiteur_.prendre();
    struct Place {
        Limiteur& limiteur;
        ~Place() { limiteur.rendre(); }
    } place{limiteur_};

    auto canal = std::make_shared<CanalReponses>(fil_->executeur());
    std::int64_t id = 0;
    {
        std::lock_guard garde(verrou_);
        id = registre_.enregistrer(canal);
        // prendre may have suspended for long, so the earlier link may be gone. Reading it under
        // the lock that registers the channel leaves no gap for a change made under verrou_.
        lien = lien_;
    }
    struct Inscription {
        ConnexionServeur& connexion;
        std::int64_t id;
        ~Inscription() {
            std::lock_guard garde(connexion.verrou_);
            connexion.registre_.retirer(id);
        }
    } inscription{*this, id};
    if (!lien)
        co_return siPresent(local);

    lien->envoyer(enJSON(
        {{"get",
          {{"id", id}, {"chemin", chemin}, {"sha256", sha256Fichier(local).value_or("")}}}}));
    co_return co_await recevoir(*canal, chemin, local);
}

awaitable<CheminLocal> ConnexionServeur::recevoir(CanalReponses& canal, const std::string& chemin,
                                                  const std::filesystem::path& local) {
    // One deadline covers the whole transfer, not each reply: with 120 s, a reply at 119 s leaves
    // 1 s for the next. Replies already queued are still read afterwards, since prendre uses the
    // deadline only when its queue is empty.
    const auto limite = Horloge::now() + delais_.limiteTransfert;
    FichierPartiel partiel(local);
    while (auto reponse = co_await canal.prendre(limite)) {
        if (!chaine(*reponse, "erreur").empty())
            co_return std::nullopt;
        if (booleen(*reponse, "inchange")) {
            marquerVu(chemin);
            co_return local;
        }
        // Opened only here, so an error or "inchange" as first reply creates no ".part" file. A
        // lone "fin" without data still produces an empty cached file.
        if (!partiel.ouvert() && !partiel.ouvrir())
            co_return std::nullopt;
        if (const auto* donnees = reponse->if_contains("donnees")) {
            if (donnees->is_string())
                partiel.ajouterBase64(donnees->as_string());
            else
                partiel.ajouterBase64(chaineDe(*donnees));
        }
        // Tested after "donnees", so a last reply carrying both is written before the file is
        // moved.
        if (booleen(*reponse, "fin")) {
            if (!partiel.achever())
                co_return std::nullopt;
            marquerVu(chemin);
            co_return local;
        }
    }
    // The channel ended or the deadline passed before "fin"; partiel deletes what was received.
    co_return std::nullopt;
}

void ConnexionServeur::marquerVu(const std::string& chemin) {
    std::lock_guard garde(verrou_);
    vus_[chemin] = Horloge::now();
}

} // namespace causoir
