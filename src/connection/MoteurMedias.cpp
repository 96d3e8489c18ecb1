// The media side of MoteurConnexion: the cache, the shared transfers and their replies.
#include "connection/CheminsCache.hpp"
#include "connection/FichierPartiel.hpp"
#include "connection/HachageFichier.hpp"
#include "connection/MoteurConnexion.hpp"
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
struct MoteurConnexion::Transfert {
    // Set to the largest time point, the timer serves as an event: conclure, not the clock, ends
    // the waits on it.
    explicit Transfert(asio::any_io_executor executeur)
        : fini(std::move(executeur), Horloge::time_point::max()) {}

    awaitable<CheminLocal> resultat() {
        // A caller that comes after the result does not wait at all. The others are woken together
        // by the cancel in conclure, and each gets its own copy.
        while (!issue)
            co_await fini.async_wait(attendu);
        co_return *issue;
    }

    void conclure(CheminLocal local) {
        // Set before the cancel: a woken caller that found issue empty would wait again, with
        // nothing left to wake it.
        issue = std::move(local);
        fini.cancel();
    }

    asio::steady_timer fini; // cancelled when the result is known
    std::optional<CheminLocal> issue;
};

std::filesystem::path MoteurConnexion::cheminCache(std::string_view chemin) const {
    return causoir::cheminCache(cache_, chemin);
}

void MoteurConnexion::fichier(std::string chemin, RappelFichier rappel) {
    std::uint64_t numero = 0;
    {
        // The callback is stored before the coroutine starts, so livrerFichier finds it however
        // soon the result comes.
        std::lock_guard garde(verrou_);
        numero = prochainRappel_++;
        rappels_.emplace(numero, std::move(rappel));
    }
    asio::co_spawn(
        executeur_,
        [moi = shared_from_this(), chemin = std::move(chemin)] { return moi->fichier(chemin); },
        [moi = shared_from_this(), numero](std::exception_ptr, CheminLocal local) {
            moi->livrerFichier(numero, std::move(local));
        });
}

void MoteurConnexion::livrerFichier(std::uint64_t numero, CheminLocal local) {
    RappelFichier rappel;
    {
        // Whoever takes the entry out answers it; once conclureEnAttente has emptied the map, a
        // late result is dropped here.
        std::lock_guard garde(verrou_);
        const auto enAttente = rappels_.find(numero);
        if (enAttente == rappels_.end())
            return;
        rappel = std::move(enAttente->second);
        rappels_.erase(enAttente);
    }
    poster_([rappel = std::move(rappel), local = std::move(local)] { rappel(local); });
}

awaitable<CheminLocal> MoteurConnexion::fichier(std::string chemin) {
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
        // With a fraicheur of 30 s, a copy confirmed 10 s ago is returned without asking the
        // server, one confirmed 40 s ago is not. vus_ lives in memory only, so a file left by an
        // earlier process does not count as fresh.
        if (present && vu != vus_.end() && Horloge::now() - vu->second < delais_.fraicheur)
            co_return local;
        // Looking up and adding under one lock lets callers that ask at the same time share one
        // transfer.
        if (auto enCours = enCours_.find(chemin); enCours != enCours_.end()) {
            transfert = enCours->second;
        } else {
            transfert = std::make_shared<Transfert>(executeur_);
            enCours_.emplace(chemin, transfert);
            nouveau = true;
        }
        lien = lien_;
    }
    if (nouveau) {
        // Started on its own rather than awaited, so that it goes on when this caller returns
        // early with the old copy.
        asio::co_spawn(
            executeur_,
            [moi = shared_from_this(), chemin, local] { return moi->transferer(chemin, local); },
            [transfert](std::exception_ptr, CheminLocal resultat) {
                transfert->conclure(std::move(resultat));
            });
    }
    // Without a link, the copy at hand is shown now; the transfer refreshes it later.
    if (present && !lien)
        co_return local;
    co_return co_await transfert->resultat();
}

awaitable<CheminLocal> MoteurConnexion::transferer(std::string chemin,
                                                   std::filesystem::path local) {
    auto resultat = co_await telecharger(chemin, local);
    std::lock_guard garde(verrou_);
    enCours_.erase(chemin);
    co_return resultat;
}

awaitable<CheminLocal> MoteurConnexion::telecharger(std::string chemin,
                                                    std::filesystem::path local) {
    // The wait for a link is not cut short: the caller gave the transfer time to happen.
    asio::steady_timer pause(executeur_);
    auto lien = lienCourant();
    // With an essaisLien of 5 and an attenteLien of 2 s, the wait lasts about 10 s at most. No
    // place is taken yet, so paths waiting for a link do not hold up the others.
    for (int essai = 0; !lien && essai < delais_.essaisLien; ++essai) {
        pause.expires_after(delais_.attenteLien);
        co_await pause.async_wait(attendu);
        lien = lienCourant();
    }
    if (!lien)
        co_return siPresent(local);

    co_await limiteur_.prendre();
    // Gives the place back on every way out of the coroutine, an exception included; otherwise the
    // limiter would have one place fewer for good.
    struct Place {
        Limiteur& limiteur;
        ~Place() { limiteur.rendre(); }
    } place{limiteur_};

    auto canal = std::make_shared<CanalReponses>(executeur_);
    std::int64_t id = 0;
    {
        // The link is read again because it may have changed during prendre. As this shares a lock
        // with the registration, servir finds the channel when that link goes.
        std::lock_guard garde(verrou_);
        id = registre_.enregistrer(canal);
        lien = lien_;
    }
    struct Inscription {
        MoteurConnexion& connexion;
        std::int64_t id;
        // Takes verrou_, so the coroutine must not hold it when it ends. If servir has already
        // emptied the registry, retirer finds nothing to erase.
        ~Inscription() {
            std::lock_guard garde(connexion.verrou_);
            connexion.registre_.retirer(id);
        }
    } inscription{*this, id};
    if (!lien)
        co_return siPresent(local);

    // The hash of the copy at hand lets the server answer inchange instead of sending the content.
    lien->envoyer(enJSON(
        {{"get",
          {{"id", id}, {"chemin", chemin}, {"sha256", sha256Fichier(local).value_or("")}}}}));
    co_return co_await recevoir(*canal, chemin, local);
}

awaitable<CheminLocal> MoteurConnexion::recevoir(CanalReponses& canal, const std::string& chemin,
                                                 const std::filesystem::path& local) {
    // A fixed instant, not a delay per reply: it bounds the whole transfer, however regularly the
    // pieces come.
    const auto limite = Horloge::now() + delais_.limiteTransfert;
    FichierPartiel partiel(local);
    while (auto reponse = co_await canal.prendre(limite)) {
        // Tested first: the reply echouerRequetes makes for a lost link holds both erreur and fin,
        // and would otherwise complete a file cut short.
        if (!chaine(*reponse, "erreur").empty())
            co_return std::nullopt;
        if (booleen(*reponse, "inchange")) {
            marquerVu(chemin);
            co_return local;
        }
        if (!partiel.ouvert() && !partiel.ouvrir())
            co_return std::nullopt;
        if (const auto* donnees = reponse->if_contains("donnees")) {
            if (donnees->is_string())
                partiel.ajouterBase64(donnees->as_string());
            else
                partiel.ajouterBase64(chaineDe(*donnees));
        }
        // Tested after donnees, because one reply may hold both the last piece and fin.
        if (booleen(*reponse, "fin")) {
            if (!partiel.achever())
                co_return std::nullopt;
            marquerVu(chemin);
            co_return local;
        }
    }
    co_return std::nullopt;
}

void MoteurConnexion::marquerVu(const std::string& chemin) {
    std::lock_guard garde(verrou_);
    vus_[chemin] = Horloge::now();
}

} // namespace causoir
