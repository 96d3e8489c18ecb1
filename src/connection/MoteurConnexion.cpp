/*
 * Keeps one server connection going: boucle connects, serves the link until it ends, waits as
 * Recul says and starts over until its run is cancelled. servir publishes the link in lien_ for
 * envoyer and the media transfers, and hands the lines it reads to traiter, which turns them into
 * events, pongs or replies routed by id to the waiting channel. Callers share the fields with the
 * coroutines under verrou_; a run is cancelled by a closure posted to the executor, where its
 * signal is emitted.
 */
#include "connection/MoteurConnexion.hpp"

#include "connection/CheminsCache.hpp"
#include "connection/Recul.hpp"
#include "localization/Traduction.hpp"
#include "model/AnalyseJson.hpp"
#include "model/LectureJson.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace causoir {

namespace asio = boost::asio;
using asio::awaitable;
using Horloge = std::chrono::steady_clock;

namespace {

constexpr auto attendu = asio::as_tuple(asio::use_awaitable);
constexpr std::size_t maxEnAttente = 500; // unsent frames kept while there is no link
constexpr int placesTransfert = 3;

awaitable<bool> annulee() {
    co_return (co_await asio::this_coro::cancellation_state).cancelled() !=
        asio::cancellation_type::none;
}

// Sleeps; false when the run was cancelled before or during the sleep.
awaitable<bool> dormir(Horloge::duration duree) {
    // A cancellation that came while nothing was awaited would not stop a timer started
    // afterwards, so the state is read first.
    if (co_await annulee())
        co_return false;
    asio::steady_timer minuteur(co_await asio::this_coro::executor, duree);
    auto [erreur] = co_await minuteur.async_wait(attendu);
    // The timer may have expired just before the cancellation landed: the wait then shows no
    // error, only the state does.
    co_return !erreur && !co_await annulee();
}

// Cuts the link once the server has said nothing for too long. `dernierRecu` gives none once
// the connection is gone: the watchdog never keeps it alive.
awaitable<void> surveiller(std::function<std::optional<Horloge::time_point>()> dernierRecu,
                           std::shared_ptr<Lien> lien, DelaisConnexion delais) {
    asio::steady_timer minuteur(co_await asio::this_coro::executor);
    for (;;) {
        // Silence is looked at once per veille. With a veille of 10 s and a silenceMax of 25 s, a
        // link silent from the start is cut at the third check, after 30 s.
        minuteur.expires_after(delais.veille);
        if (auto [erreur] = co_await minuteur.async_wait(attendu); erreur)
            co_return;
        const auto recu = dernierRecu();
        if (!recu)
            co_return;
        if (Horloge::now() - *recu > delais.silenceMax) {
            lien->annuler();
            co_return;
        }
    }
}

} // namespace

// One run of the loop: its cancellation, and how it should end.
struct MoteurConnexion::Tache {
    // On the executor: ends the run, cleanly (the link closed with a TLS close) or not; only
    // the first request counts.
    void annuler(bool proprement) {
        // terminer after arreter thus changes nothing here: propre stays false and the link is cut
        // without the TLS close.
        if (annulee)
            return;
        annulee = true;
        propre = proprement;
        // Terminal is the type a coroutine started by co_spawn reacts to by default.
        signal.emit(asio::cancellation_type::terminal);
    }

    asio::cancellation_signal signal;
    bool annulee = false;
    bool propre = false;
    bool finie = false; // under the connection's verrou
};

// The initialisers rely on the order of the fields: config_ before cache_, poster_ before
// nouvelles_, executeur_ before limiteur_. cache_ reads config_.adresse because the parameter has
// been moved from by then.
MoteurConnexion::MoteurConnexion(ConfigServeur config, std::filesystem::path basesCaches,
                                 asio::any_io_executor executeur, Poster posterPrincipal,
                                 SurNouvelles surNouvelles, DelaisConnexion delais)
    : config_(std::move(config))
    , cache_(repertoireCache(basesCaches, config_.adresse))
    , executeur_(std::move(executeur))
    , poster_(std::move(posterPrincipal))
    , nouvelles_(std::make_shared<FileNouvelles>(poster_, std::move(surNouvelles)))
    , delais_(delais)
    , dernierRecu_(Horloge::now())
    , limiteur_(executeur_, placesTransfert) {
    std::error_code ignoree;
    std::filesystem::create_directories(cache_, ignoree);
}

// Does nothing while tache_ is set, that is until arreter or terminer clears it; a new run can
// therefore start while the previous one is still finishing. The object must be owned by a
// shared_ptr, as shared_from_this requires.
void MoteurConnexion::demarrer() {
    std::lock_guard garde(verrou_);
    if (tache_)
        return;
    tache_ = std::make_shared<Tache>();
    derniere_ = tache_;
    auto fin = [moi = shared_from_this(), tache = tache_](std::exception_ptr) {
        std::vector<std::function<void()>> aLaFin;
        {
            // finie and the list change under one lock, so terminer either adds its callback in
            // time or sees that the run is over. A run replaced by a newer one leaves aLaFin_ for
            // the end of derniere_.
            std::lock_guard verrouille(moi->verrou_);
            tache->finie = true;
            if (tache == moi->derniere_)
                aLaFin.swap(moi->aLaFin_);
        }
        for (auto& ensuite : aLaFin)
            moi->poster_(std::move(ensuite));
    };
    // co_spawn keeps the lambda, and so moi, while boucle runs; fin holds tache, whose signal must
    // outlive the slot bound here.
    asio::co_spawn(
        executeur_, [moi = shared_from_this(), tache = tache_] { return moi->boucle(tache); },
        asio::bind_cancellation_slot(tache_->signal.slot(), std::move(fin)));
}

void MoteurConnexion::arreter() {
    std::shared_ptr<Tache> tache;
    std::shared_ptr<Lien> lien;
    {
        std::lock_guard garde(verrou_);
        // Emptying tache_ lets demarrer start a new run at once. While the run is still connecting
        // lien_ is empty, and the posted cancellation alone ends it.
        tache = std::move(tache_);
        lien = lien_;
    }
    if (tache)
        asio::post(executeur_, [tache] { tache->annuler(false); });
    if (lien)
        lien->annuler();
}

void MoteurConnexion::terminer(std::function<void()> ensuite) {
    std::shared_ptr<Tache> tache;
    {
        std::lock_guard garde(verrou_);
        tache_.reset();
        // Waits for the last run even when arreter already ended it and it is still finishing.
        if (derniere_ && !derniere_->finie) {
            tache = derniere_;
            aLaFin_.push_back(std::move(ensuite));
        }
    }
    if (tache)
        asio::post(executeur_, [tache] { tache->annuler(true); });
    else
        poster_(std::move(ensuite));
}

void MoteurConnexion::conclureEnAttente() {
    std::map<std::uint64_t, RappelFichier> rappels;
    std::vector<std::function<void()>> aLaFin;
    {
        // Both lists are taken out under the lock, so a callback is not answered twice: a later
        // livrerFichier would find no entry.
        std::lock_guard garde(verrou_);
        rappels.swap(rappels_);
        aLaFin.swap(aLaFin_);
    }
    for (auto& [numero, rappel] : rappels)
        poster_([rappel = std::move(rappel)] { rappel(std::nullopt); });
    for (auto& ensuite : aLaFin)
        poster_(std::move(ensuite));
}

void MoteurConnexion::emettre(Nouvelle nouvelle) {
    nouvelles_->emettre(std::move(nouvelle));
}

std::shared_ptr<Lien> MoteurConnexion::lienCourant() {
    std::lock_guard garde(verrou_);
    return lien_;
}

awaitable<void> MoteurConnexion::boucle(std::shared_ptr<Tache> tache) {
    // Cleanup after a cancellation still awaits (the clean close), so nothing may throw.
    co_await asio::this_coro::throw_if_cancelled(false);
    if (co_await annulee())
        co_return;
    Recul recul(delais_);
    std::string derniereErreur;
    bool dejaBranche = false;
    emettre(nouvelle::Cherche{true});
    for (;;) {
        auto essai = co_await connecter();
        // A link opened just as the run was cancelled is not in lien_ yet, so arreter cannot reach
        // it and it is cut here.
        if (co_await annulee()) {
            if (essai)
                essai->lien->annuler();
            co_return;
        }
        if (essai) {
            co_await servir(std::move(essai->lien), std::move(essai->services), tache);
            // servir does not tell why it ended. For a cancelled run dormir returns false at once,
            // and the loop stops here.
            if (!co_await dormir(recul.apresCoupure()))
                co_return;
            derniereErreur.clear();
            dejaBranche = true;
        } else {
            const auto& erreur = essai.erreur();
            if (erreur.texte != derniereErreur)
                emettre(nouvelle::Erreur{erreur.texte});
            derniereErreur = erreur.texte;
            if (!co_await dormir(recul.apresEchec(erreur.empreinte || erreur.refus)))
                co_return;
        }
        // Two failed attempts, then a link that is lost, give premiere true, true, true and then
        // false.
        emettre(nouvelle::Cherche{!dejaBranche});
    }
}

// Sends the jeton as the first frame, then reads one reply under the authentification timer. The
// link stays local until it is returned, so a failure after the opening has to cut it here.
awaitable<Resultat<MoteurConnexion::Connecte>> MoteurConnexion::connecter() {
    auto ouvert = co_await Lien::ouvrir(config_.adresse, config_.empreinte, delais_.lien);
    if (!ouvert)
        co_return ouvert.erreur();
    auto lien = std::move(*ouvert);
    lien->envoyer(enJSON({{"auth", {{"jeton", config_.jeton}}}}));
    auto desarmer = lien->minuterie(delais_.authentification);
    auto reponse = co_await lien->lireObjet();
    desarmer();

    std::optional<ErreurLien> echec;
    if (!reponse) {
        const auto& erreur = reponse.erreur();
        // Other errors go on whole, because boucle chooses its wait by their flags.
        echec = erreur.systeme ? ErreurLien{traduire("serveur injoignable") + " : " + erreur.texte}
                               : erreur;
    } else if (auto refus = erreurServeur(*reponse)) {
        // An empty text would read as no error at all while the client waits the long delay.
        if (refus->empty())
            refus = "appareil inconnu ou révoqué : jumelez-le de nouveau";
        echec = ErreurLien{traduire(*refus), false, true};
    } else if (chaine(*reponse, "auth") != "ok") {
        echec = ErreurLien{traduire("réponse inattendue du serveur")};
    }
    if (echec) {
        lien->annuler();
        co_return *echec;
    }
    co_return Connecte{std::move(lien), chaines(*reponse, "services")};
}

awaitable<void> MoteurConnexion::servir(std::shared_ptr<Lien> lien,
                                        std::vector<std::string> services,
                                        std::shared_ptr<Tache> tache) {
    std::deque<std::string> enSouffrance;
    {
        // One lock covers the new link and the queue: a frame given to envoyer either was queued
        // before and is taken here, or finds the link. dernierRecu_ restarts so that time spent
        // offline does not count as silence.
        std::lock_guard garde(verrou_);
        lien_ = lien;
        dernierRecu_ = Horloge::now();
        enSouffrance.swap(enAttente_);
    }
    emettre(nouvelle::Branche{std::move(services)});
    for (auto& trame : enSouffrance)
        lien->envoyer(std::move(trame));

    // Shared with the completion handler, so the signal lives until the watchdog has ended, which
    // may be after servir has returned.
    auto veille = std::make_shared<asio::cancellation_signal>();
    auto dernierRecu = [faible = weak_from_this()]() -> std::optional<Horloge::time_point> {
        auto moi = faible.lock();
        if (!moi)
            return std::nullopt;
        std::lock_guard garde(moi->verrou_);
        return moi->dernierRecu_;
    };
    asio::co_spawn(executeur_, surveiller(std::move(dernierRecu), lien, delais_),
                   asio::bind_cancellation_slot(veille->slot(), [veille](std::exception_ptr) {}));

    // A cancellation that lands while a read has just completed reaches no operation: the
    // loop looks at the run's state before each read.
    while (!co_await annulee()) {
        auto ligne = co_await lien->lireVue();
        if (!ligne || !*ligne)
            break;
        {
            std::lock_guard garde(verrou_);
            dernierRecu_ = Horloge::now();
        }
        // An empty line still counts as a sign of life, since dernierRecu_ is already updated.
        if (!(*ligne)->empty())
            traiter(**ligne, *lien);
    }

    veille->emit(asio::cancellation_type::terminal);
    std::vector<RegistreRequetes::Canal> interrompues;
    {
        // Dropping the link and emptying the registry in one step leaves no request behind:
        // telecharger registers and reads lien_ under one lock too, so either its channel is in
        // interrompues or it sees that this link is gone.
        std::lock_guard garde(verrou_);
        lien_.reset();
        interrompues = registre_.vider();
    }
    if (tache->propre)
        co_await lien->terminer(delais_.fermeturePropre);
    else
        lien->annuler();
    echouerRequetes(interrompues);
    emettre(nouvelle::Coupe{});
}

// The first matching key decides. A frame that cannot be parsed or matches nothing is dropped
// without ending the link.
void MoteurConnexion::traiter(std::string_view texte, Lien& lien) {
    auto lue = analyserObjet(texte);
    if (!lue)
        return;
    auto& trame = *lue;

    if (auto* svc = trame.if_contains("svc"); svc && svc->is_string()) {
        if (auto* ev = trame.if_contains("ev"); ev && ev->is_object())
            emettre(nouvelle::Evenement{std::string(svc->as_string()), std::move(ev->as_object())});
        return;
    }
    if (auto* marques = trame.if_contains("marques"); marques && marques->is_object()) {
        emettre(nouvelle::Marques{std::move(marques->as_object())});
        return;
    }
    // The value is echoed: {"ping": 7} is answered with {"pong": 7}.
    if (auto* ping = trame.if_contains("ping")) {
        lien.envoyer(enJSON({{"pong", *ping}}));
        return;
    }
    for (const char* cle : {"fichier", "depose"}) {
        if (auto* reponse = trame.if_contains(cle); reponse && reponse->is_object()) {
            // Read before the object is moved away. Both kinds of reply use the ids of the one
            // registry.
            const auto id = entier(reponse->as_object(), "id");
            router(id, std::move(reponse->as_object()));
            return;
        }
    }
}

// The channel stays registered, as one request may get several replies. A reply whose id is no
// longer known is dropped.
void MoteurConnexion::router(std::int64_t id, boost::json::object reponse) {
    RegistreRequetes::Canal canal;
    {
        std::lock_guard garde(verrou_);
        canal = registre_.trouver(id);
    }
    if (canal)
        canal->livrer(std::move(reponse));
}

void MoteurConnexion::envoyer(std::string svc, boost::json::object cmd) {
    if (chaine(cmd, "cmd") == "quit")
        return;
    auto texte = enJSON({{"svc", svc}, {"cmd", std::move(cmd)}});
    std::shared_ptr<Lien> lien;
    {
        std::lock_guard garde(verrou_);
        lien = lien_;
        if (!lien) {
            // The oldest frame gives way: with 500 queued, one is dropped to admit the new one.
            while (enAttente_.size() >= maxEnAttente)
                enAttente_.pop_front();
            enAttente_.push_back(std::move(texte));
        }
    }
    // A frame handed to a link that is then lost does not return to the queue.
    if (lien)
        lien->envoyer(std::move(texte));
}

} // namespace causoir
