/*
 * Opens, runs and ends a TLS connection that carries frames ended by a line feed. ouvrir resolves,
 * connects and negotiates under nested time limits while the certificate check records the
 * fingerprint in a Vue, then returns the link once saluer has accepted the greeting. Reads pull
 * chunks into tampon_ and take frames out of it; writes queue in aEcrire_ and leave in batches,
 * one at a time. envoyer, annuler and the timers go through the stream's executor, so the queue
 * and the flags need no lock. Closing the socket is what ends pending operations.
 */
#include "link/Lien.hpp"

#include "link/Adresse.hpp"
#include "link/DescriptionErreur.hpp"
#include "link/Empreinte.hpp"
#include "localization/Traduction.hpp"
#include "model/AnalyseJson.hpp"
#include "model/LectureJson.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <mutex>

namespace causoir {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::awaitable;
using asio::ip::tcp;
using boost::system::error_code;
using namespace asio::experimental::awaitable_operators;

namespace {

// Operations awaited with this token return their error code in a tuple instead of throwing, so a
// failure also counts as a completion in the || races below.
constexpr auto attendu = asio::as_tuple(asio::use_awaitable);
// Sent as the TLS server name whatever address the user typed.
constexpr const char* nomServeurTls = "causoir-serveur";
constexpr std::size_t lotEcriture = 256 * 1024; // frames coalesced into one TLS write

// The fingerprint recorded by the certificate check, which runs inside the handshake, and
// read by the opening sequence afterwards.
class Vue {
public:
    void enregistrer(std::string empreinte) {
        std::lock_guard garde(verrou_);
        empreinte_ = std::move(empreinte);
    }
    // Empty as long as the check has not reached a leaf certificate it could encode.
    std::optional<std::string> lire() {
        std::lock_guard garde(verrou_);
        return empreinte_;
    }

private:
    std::mutex verrou_;
    std::optional<std::string> empreinte_;
};

ErreurLien injoignable(std::string_view detail) {
    return {traduire("serveur injoignable") + " : " + std::string(detail)};
}

// TLS 1.3 at least; the leaf certificate is accepted by its pin alone: the chain of trust,
// the dates and the host name are not evaluated, since a self-signed certificate is normal.
std::shared_ptr<ssl::context> contexteClient(std::shared_ptr<Vue> vue,
                                             std::optional<std::string> attendue) {
    auto contexte = std::make_shared<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(contexte->native_handle(), TLS1_3_VERSION);
    contexte->set_verify_mode(ssl::verify_peer);
    contexte->set_verify_callback(
        [vue = std::move(vue), attendue = std::move(attendue)](bool, ssl::verify_context& vc) {
            X509_STORE_CTX* etat = vc.native_handle();
            // The callback runs for certificates at several depths of the chain. Depth 0 is the
            // leaf, the one that is pinned; the others pass without a look.
            if (X509_STORE_CTX_get_error_depth(etat) != 0)
                return true;
            X509* feuille = X509_STORE_CTX_get_current_cert(etat);
            if (feuille == nullptr)
                return false;
            std::string empreinte = empreinteCertificat(feuille);
            if (empreinte.empty())
                return false;
            // With no expected fingerprint any leaf passes, and the caller learns its fingerprint
            // from the link.
            const bool accepte = !attendue || *attendue == empreinte;
            // Recorded even when refused: ouvrir needs it to tell a changed certificate from any
            // other handshake failure.
            vue->enregistrer(std::move(empreinte));
            return accepte;
        });
    return contexte;
}

// Resolves, connects and shakes hands in that order, returning the first error. delaiTcp bounds
// the connection step alone; the name lookup and the handshake are bounded by the timer that
// ouvrir races against this whole coroutine.
awaitable<error_code> connecterEtNegocier(Lien::Flux& flux, Adresse adresse,
                                          std::chrono::steady_clock::duration delaiTcp) {
    auto executeur = co_await asio::this_coro::executor;
    tcp::resolver resolveur(executeur);
    auto [erreurNom, points] = co_await resolveur.async_resolve(
        adresse.hote, std::to_string(adresse.port), tcp::resolver::numeric_service, attendu);
    if (erreurNom)
        co_return erreurNom;

    asio::steady_timer limiteTcp(executeur, delaiTcp);
    // The first side to finish cancels the other. Index 1 means that the timer won; index 0 holds
    // the outcome of the connection, good or bad.
    auto connexion = co_await (asio::async_connect(flux.lowest_layer(), points, attendu) ||
                               limiteTcp.async_wait(attendu));
    if (connexion.index() == 1)
        co_return asio::error::timed_out;
    if (auto [erreur, point] = std::get<0>(connexion); erreur)
        co_return erreur;

    error_code ignoree;
    // Small frames leave at once instead of waiting for earlier data to be acknowledged. A refusal
    // of the option is ignored, since the link works without it.
    flux.lowest_layer().set_option(tcp::no_delay(true), ignoree);
    auto [erreurTls] = co_await flux.async_handshake(ssl::stream_base::client, attendu);
    co_return erreurTls;
}

} // namespace

awaitable<Resultat<std::shared_ptr<Lien>>>
Lien::ouvrir(std::string adresse, std::optional<std::string> empreinteAttendue, DelaisLien delais) {
    auto analysee = analyserAdresse(adresse);
    if (!analysee)
        co_return analysee.erreur();

    auto executeur = co_await asio::this_coro::executor;
    auto vue = std::make_shared<Vue>();
    // The expected fingerprint is copied, not moved: it is compared again after the handshake.
    auto contexte = contexteClient(vue, empreinteAttendue);
    auto flux = std::make_unique<Flux>(executeur, *contexte);
    SSL_set_tlsext_host_name(flux->native_handle(), nomServeurTls);

    // One limit for lookup, connection and handshake together. With the default 12 s, a lookup of
    // 1 s and a connection of 9 s leave 2 s for the handshake.
    asio::steady_timer limite(executeur, delais.pret);
    auto issue = co_await (connecterEtNegocier(*flux, *analysee, delais.connexion) ||
                           limite.async_wait(attendu));
    std::optional<ErreurLien> echec;
    if (issue.index() == 1) {
        echec = injoignable(traduire("délai dépassé"));
    } else if (const error_code erreur = std::get<0>(issue)) {
        echec = injoignable(erreur == asio::error::operation_aborted ? traduire("connexion fermée")
                                                                     : descriptionErreur(erreur));
    }
    const auto vue2 = vue->lire();
    if (echec) {
        error_code ignoree;
        flux->lowest_layer().close(ignoree);
        // A refused pin surfaces as an ordinary handshake error, so the recorded fingerprint is
        // compared here to give the precise message and set the empreinte flag. This goes before
        // the general failure, which would hide the cause.
        if (empreinteAttendue && vue2 && *vue2 != *empreinteAttendue) {
            co_return ErreurLien{traduire("le certificat du serveur a changé : connexion refusée. "
                                          "S'il a été réinstallé, jumelle de nouveau."),
                                 true, false};
        }
        co_return *echec;
    }
    if (!vue2) {
        error_code ignoree;
        flux->lowest_layer().close(ignoree);
        co_return ErreurLien{traduire("pas de certificat")};
    }

    // The link must belong to a shared_ptr before saluer runs: minuterie takes a weak reference to
    // it, and an empty one would leave the greeting without a time limit.
    auto lien = std::make_shared<Lien>(std::move(contexte), std::move(flux), *vue2);
    auto salut = co_await lien->saluer(delais.salut);
    if (!salut)
        co_return salut.erreur();
    co_return lien;
}

// vide_ is set to the farthest time point, so in practice a wait on it ends through cancel, not by
// expiry. It takes its executor from cx_, which is declared earlier and therefore already
// initialised.
Lien::Lien(std::shared_ptr<ssl::context> contexte, std::unique_ptr<Flux> flux,
           std::string empreinte)
    : contexte_(std::move(contexte))
    , cx_(std::move(flux))
    , empreinte_(std::move(empreinte))
    , vide_(cx_->get_executor(), asio::steady_timer::time_point::max()) {}

Lien::~Lien() {
    fermer();
}

// Reads a single object under its own time limit; if the timer fires, it closes the socket and the
// read returns an error. On failure the link is closed here, so ouvrir only has to pass the error
// on.
awaitable<Resultat<std::monostate>> Lien::saluer(std::chrono::steady_clock::duration delai) {
    auto desarmer = minuterie(delai);
    auto salut = co_await lireObjet();
    desarmer();
    if (!salut) {
        fermer();
        co_return injoignable(salut.erreur().texte);
    }
    if (chaine(*salut, "causoir") != "serveur") {
        fermer();
        co_return ErreurLien{traduire("ce n'est pas un serveur Causoir")};
    }
    nonce_ = chaine(*salut, "nonce");
    co_return std::monostate{};
}

// Closes the TCP socket without a TLS goodbye; terminer sends that one beforehand. ferme_ makes
// repeated calls harmless. vide_ is not cancelled here: the interrupted write completes with an
// error, and its handler reaches ecrireSuivant, which wakes vider.
void Lien::fermer() {
    if (ferme_)
        return;
    ferme_ = true;
    error_code ignoree;
    cx_->lowest_layer().close(ignoree);
}

void Lien::annuler() {
    asio::dispatch(cx_->get_executor(), [lien = shared_from_this()] { lien->fermer(); });
}

// Each call creates an independent timer. The pending handler owns it, so dropping the returned
// action does not disarm anything: the action has to be called. Cancelling completes the wait with
// an error, and the handler then leaves the link alone.
Lien::Desarmer Lien::minuterie(std::chrono::steady_clock::duration delai) {
    auto minuteur = std::make_shared<asio::steady_timer>(cx_->get_executor(), delai);
    minuteur->async_wait([minuteur, faible = weak_from_this()](error_code erreur) {
        if (erreur)
            return;
        if (auto lien = faible.lock())
            lien->fermer();
    });
    return [minuteur] {
        // The cancel goes through the executor because a timer must not be used from two threads
        // at once.
        asio::dispatch(minuteur->get_executor(), [minuteur] { minuteur->cancel(); });
    };
}

// The text must contain no line feed of its own, since a reader would take it for the end of the
// frame. If a write is under way, queuing is enough: its handler picks up the rest.
void Lien::envoyer(std::string texte) {
    texte.push_back('\n');
    asio::dispatch(cx_->get_executor(),
                   [lien = shared_from_this(), texte = std::move(texte)]() mutable {
                       lien->aEcrire_.push_back(std::move(texte));
                       if (!lien->ecriture_)
                           lien->ecrireSuivant();
                   });
}

// One write at a time; the frames queued meanwhile leave together in the next one.
void Lien::ecrireSuivant() {
    // Also the exit after a failure or once terminer has begun its shutdown: the remaining frames
    // are dropped, and the cancel wakes a coroutine waiting in vider.
    if (aEcrire_.empty() || ferme_ || termine_) {
        ecriture_ = false;
        aEcrire_.clear();
        vide_.cancel();
        return;
    }
    ecriture_ = true;
    enEcriture_ = std::move(aEcrire_.front());
    aEcrire_.pop_front();
    // The limit is 262144 bytes. Frames of 200000 and 50000 bytes leave together; a following one
    // of 20000 would make 270000 and waits for the next write. A single frame above the limit
    // still leaves, alone.
    while (!aEcrire_.empty() && enEcriture_.size() + aEcrire_.front().size() <= lotEcriture) {
        enEcriture_ += aEcrire_.front();
        aEcrire_.pop_front();
    }
    // The handler keeps the link alive: the stream and the buffer must outlive the write.
    asio::async_write(*cx_, asio::buffer(enEcriture_),
                      [lien = shared_from_this()](error_code erreur, std::size_t) {
                          if (erreur)
                              lien->fermer();
                          lien->ecrireSuivant();
                      });
}

// The flags are read again after the wait, because the timer is cancelled on success and on
// failure alike. If the wait itself is cancelled, ecriture_ is still true and the result is false.
awaitable<bool> Lien::vider() {
    if (ecriture_ && !ferme_)
        co_await vide_.async_wait(attendu);
    co_return !ecriture_ && !ferme_;
}

awaitable<void> Lien::terminer(std::chrono::steady_clock::duration delai) {
    asio::steady_timer limite(cx_->get_executor(), delai);
    const auto ecrit = co_await (vider() || limite.async_wait(attendu));
    // Set only after the wait: earlier, ecrireSuivant would drop the frames being drained. From
    // here on no new write can start and overlap the TLS shutdown.
    termine_ = true;
    if (ecrit.index() == 0 && std::get<0>(ecrit)) {
        // The shutdown gets a fresh delay, so with 2 s the whole call can last about 4 s. It is
        // skipped when the queue was not fully written.
        limite.expires_after(delai);
        co_await (cx_->async_shutdown(attendu) || limite.async_wait(attendu));
    }
    fermer();
}

awaitable<Resultat<bool>> Lien::recevoir() {
    auto zone = tampon_.zoneLibre(tailleMorceau);
    auto [erreur, lus] =
        co_await cx_->async_read_some(asio::buffer(zone.data(), zone.size()), attendu);
    // Bytes that arrive along with an error are kept; the error is left for a later read to
    // report.
    if (lus > 0 || !erreur) {
        tampon_.ajoute(lus);
        co_return true;
    }
    // A peer that closes without the TLS goodbye counts as a normal end of stream.
    if (erreur == asio::error::eof || erreur == ssl::error::stream_truncated)
        co_return false;
    co_return ErreurLien::duSysteme(descriptionErreur(erreur));
}

// Frames already buffered are returned before the socket is read again, as one chunk may hold
// several.
awaitable<Resultat<std::optional<std::string_view>>> Lien::lireVue() {
    for (;;) {
        if (auto trame = tampon_.trameSuivante())
            co_return trame;
        // No line feed is buffered at this point, so the pending bytes belong to one unfinished
        // frame; the bound keeps it from growing the buffer without end.
        if (tampon_.enAttente() > LecteurTrames::tailleMax)
            co_return ErreurLien{"trame trop longue"};
        auto recu = co_await recevoir();
        if (!recu)
            co_return recu.erreur();
        if (!*recu)
            co_return std::optional<std::string_view>{};
    }
}

awaitable<Resultat<std::optional<std::string>>> Lien::lireLigne() {
    auto vue = co_await lireVue();
    if (!vue)
        co_return vue.erreur();
    if (!*vue)
        co_return std::optional<std::string>{};
    // Copied, because the view dies at the next read.
    co_return std::optional<std::string>(std::in_place, **vue);
}

awaitable<Resultat<boost::json::object>> Lien::lireObjet() {
    auto ligne = co_await lireLigne();
    if (!ligne)
        co_return ligne.erreur();
    // Where lireLigne reports the end of the stream as an empty value, a caller here expects an
    // object, so the end becomes an error.
    if (!*ligne)
        co_return ErreurLien{traduire("connexion fermée")};
    auto objet = analyserObjet(**ligne);
    if (!objet)
        co_return ErreurLien{traduire("réponse inattendue du serveur")};
    co_return std::move(*objet);
}

} // namespace causoir
