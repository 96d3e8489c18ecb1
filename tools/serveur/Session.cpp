/*
 * Serves one connection as a chain of coroutines on the socket's executor. servir applies the
 * configured fault or completes the TLS handshake and sends the greeting, then moves the stream
 * into a Lien and lets repondre handle the first frame. Until that move flux_ owns the connection,
 * and afterwards lien_ does, so code that cuts it must look at both. The fingerprint and nonce
 * fixed at construction serve the whole session.
 */
#include "Session.hpp"

#include "ClientServeur.hpp"
#include "JumelageServeur.hpp"
#include "link/Empreinte.hpp"
#include "model/LectureJson.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <openssl/rand.h>

namespace causoir::essai {

namespace asio = boost::asio;
using asio::awaitable;

namespace {

// With this token, errors come back as the first value of the awaited tuple instead of being
// thrown, so each call site has to test them.
constexpr auto attendu = asio::as_tuple(asio::use_awaitable);

std::string nonceAleatoire() {
    unsigned char octets[16];
    RAND_bytes(octets, sizeof octets);
    return enHexadecimal(octets);
}

} // namespace

// executeur_ is declared first because it must be read before the socket is moved into the stream.
// contexte_ likewise precedes flux_, which is built from it.
Session::Session(asio::ip::tcp::socket socket, std::shared_ptr<asio::ssl::context> contexte,
                 std::string empreinte, Comportement comportement, ContexteServeur& partage)
    : executeur_(socket.get_executor())
    , contexte_(std::move(contexte))
    , flux_(std::make_unique<Lien::Flux>(std::move(socket), *contexte_))
    , empreinte_(std::move(empreinte))
    , nonce_(nonceAleatoire())
    , comportement_(std::move(comportement))
    , partage_(partage) {}

// The coroutine holds a shared pointer to the session, and the server keeps only a weak one, so
// the session lives as long as servir runs.
void Session::demarrer() {
    asio::co_spawn(
        executeur_, [moi = shared_from_this()] { return moi->servir(); }, asio::detached);
}

void Session::couper() {
    // Running on the session's executor keeps this from racing with servir. The shared pointer
    // keeps the session alive until the handler has run.
    asio::dispatch(executeur_, [moi = shared_from_this()] {
        if (moi->lien_) {
            moi->lien_->annuler();
        } else if (moi->flux_) {
            // Closing the socket makes a pending handshake, read or write fail, which ends servir.
            boost::system::error_code ignoree;
            moi->flux_->lowest_layer().close(ignoree);
        }
    });
}

std::string Session::salut() const {
    boost::json::object salut{{"causoir", "serveur"}, {"nonce", nonce_}};
    // The faulty greeting differs from the right one only by a capital letter, "Serveur" for
    // "serveur", so it tests an exact comparison on the client's side.
    if (comportement_.accueil == Accueil::salutFaux)
        salut["causoir"] = "Serveur";
    return enJSON(salut) + "\n";
}

// The bytes are taken by value so that they stay in the coroutine's frame until the write
// completes. Returns false if the write failed.
awaitable<bool> Session::ecrireBrut(std::string octets) {
    auto [erreur, ecrits] = co_await asio::async_write(*flux_, asio::buffer(octets), attendu);
    co_return !erreur;
}

// Holds the connection open, reading and dropping whatever comes, until the client leaves.
awaitable<void> Session::attendreFin() {
    char poubelle[4096];
    for (;;) {
        auto [erreur, lus] = co_await flux_->async_read_some(asio::buffer(poubelle), attendu);
        if (erreur)
            co_return;
    }
}

awaitable<void> Session::servir() {
    boost::system::error_code ignoree;
    switch (comportement_.accueil) {
    case Accueil::fermeture:
        flux_->lowest_layer().close(ignoree);
        co_return;
    // Bytes are read from the bare socket below TLS and dropped, so the client's handshake gets no
    // answer and stays pending until it gives up.
    case Accueil::tlsBloque: {
        char poubelle[4096];
        for (;;) {
            auto [erreur, lus] =
                co_await flux_->next_layer().async_read_some(asio::buffer(poubelle), attendu);
            if (erreur)
                co_return;
        }
    }
    default:
        break;
    }

    flux_->lowest_layer().set_option(asio::ip::tcp::no_delay(true), ignoree);
    auto [erreurTls] = co_await flux_->async_handshake(asio::ssl::stream_base::server, attendu);
    if (erreurTls)
        co_return;

    // Results are held in variables: GCC 12 mishandles an awaited temporary in a condition.
    bool ecrit = true;
    switch (comportement_.accueil) {
    case Accueil::sansSalut:
        co_await attendreFin();
        co_return;
    case Accueil::trameSansFin:
        // Sends tailleTrameSansFin letters with no newline, where the normal greeting ends with
        // one, then holds the connection open. A size of 5 sends "aaaaa".
        ecrit = co_await ecrireBrut(std::string(comportement_.tailleTrameSansFin, 'a'));
        if (ecrit)
            co_await attendreFin();
        co_return;
    case Accueil::octetsBruts:
        // Each piece is a separate write, in order, and the first failure ends the session.
        for (const auto& morceau : comportement_.morceaux) {
            ecrit = co_await ecrireBrut(morceau);
            if (!ecrit)
                co_return;
        }
        co_await attendreFin();
        co_return;
    default:
        ecrit = co_await ecrireBrut(salut());
        if (!ecrit)
            co_return;
    }

    // Nothing suspends between moving flux_ and setting lien_, so a handler run by couper finds
    // one or the other. From here on flux_ is null.
    lien_ = std::make_shared<Lien>(contexte_, std::move(flux_), empreinte_);
    co_await repondre();
}

awaitable<void> Session::lireJusquaLaFin() {
    for (;;) {
        const auto trame = co_await lien_->lireObjet();
        if (!trame)
            co_return;
    }
}

// The first frame says what the client came for: pairing, or its authenticated session.
awaitable<void> Session::repondre() {
    // An empty result means there is no first frame to answer, and the session ends.
    auto demande = co_await lien_->lireObjet();
    if (!demande)
        co_return;
    // Checked before the kind of request, so a mute server ignores pairing and authentication
    // alike while still reading.
    if (comportement_.muet) {
        co_await lireJusquaLaFin();
    } else if (demande->contains("jumeler")) {
        // Uses the same nonce as the greeting, and the fingerprint taken at accept time even if
        // the certificate has been renewed since.
        repondreJumelage(*lien_, *demande, partage_.etat, empreinte_, nonce_, comportement_.preuve);
        co_await lireJusquaLaFin();
    } else {
        co_await servirClient(lien_, *demande, partage_, comportement_);
    }
}

} // namespace causoir::essai
