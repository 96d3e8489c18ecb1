#pragma once

#include "link/DelaisLien.hpp"
#include "link/LecteurTrames.hpp"
#include "link/Resultat.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/json/object.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace causoir {

// One TLS 1.3 connection to the server, pinned to the SHA-256 fingerprint of its certificate
// (or recording it when no fingerprint is expected), whose greeting has been accepted.
//
// Thread safety: a link lives on the single-threaded io_context it was opened on; its reading
// operations are awaited there, by one reader at a time. envoyer, annuler and the action
// returned by minuterie may be called from any thread. A link is never reopened: its owner
// ends it with annuler, and a pending read then fails.
class Lien : public std::enable_shared_from_this<Lien> {
public:
    using Flux = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;
    using Desarmer = std::function<void()>;

    static constexpr std::size_t tailleMorceau = 262144; // largest chunk asked of the socket

    // Opens a link to the address on the current coroutine's executor: parses the address,
    // connects, checks the certificate inside the handshake, then runs the greeting.
    static boost::asio::awaitable<Resultat<std::shared_ptr<Lien>>>
    ouvrir(std::string adresse, std::optional<std::string> empreinteAttendue,
           DelaisLien delais = {});

    // Wraps a stream whose handshake is done; the server side of the tests builds its links
    // this way.
    Lien(std::shared_ptr<boost::asio::ssl::context> contexte, std::unique_ptr<Flux> flux,
         std::string empreinte);
    ~Lien();

    const std::string& empreinte() const { return empreinte_; }
    const std::string& nonce() const { return nonce_; }

    // Writes one frame: the text and a line feed. Returns at once; a failed write cancels the
    // link, which its reader then learns.
    void envoyer(std::string texte);

    // Closes the connection. Safe from any thread, any number of times.
    void annuler();

    // Waits until every frame handed to envoyer so far is written, or the link failed; true
    // when nothing is left to write. On the link's executor; a cancelled wait returns at once.
    boost::asio::awaitable<bool> vider();

    // Ends the link cleanly, for its one reader once it stopped reading: writes out what was
    // sent, sends the TLS close and waits for the peer's (data still arriving is dropped),
    // then closes. Frames sent afterwards are dropped. Each step waits at most `delai`.
    boost::asio::awaitable<void> terminer(std::chrono::steady_clock::duration delai);

    // Cancels the link when the delay runs out before the returned action is called. The
    // timer holds the link weakly: a link already gone is not kept alive by it.
    Desarmer minuterie(std::chrono::steady_clock::duration delai);

    // Waits for the next chunk of 1 to 262144 bytes and buffers it; false at the end of the
    // stream.
    boost::asio::awaitable<Resultat<bool>> recevoir();

    // The next frame body; nothing when the stream ended (a partial frame is dropped).
    boost::asio::awaitable<Resultat<std::optional<std::string>>> lireLigne();

    // lireLigne without a copy: the body stays valid until the next read on this link.
    boost::asio::awaitable<Resultat<std::optional<std::string_view>>> lireVue();

    // The next frame parsed as a JSON object.
    boost::asio::awaitable<Resultat<boost::json::object>> lireObjet();

private:
    boost::asio::awaitable<Resultat<std::monostate>> saluer(std::chrono::steady_clock::duration);
    void fermer();
    void ecrireSuivant();

    std::shared_ptr<boost::asio::ssl::context> contexte_;
    std::unique_ptr<Flux> cx_;
    const std::string empreinte_;
    std::string nonce_;
    LecteurTrames tampon_;
    std::deque<std::string> aEcrire_;
    std::string enEcriture_;
    bool ecriture_ = false;
    bool ferme_ = false;
    bool termine_ = false;
    boost::asio::steady_timer vide_; // a pending wait ends when nothing is left to write
};

} // namespace causoir
