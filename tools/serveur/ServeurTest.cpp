/*
 * Accepts TLS connections on loopback and hands each one to a Session, all on one background
 * thread that runs io_. Each accept handler starts the next accept, which also keeps io_.run()
 * from returning. The mutex guards the identity, fingerprint, TLS context, behaviour and session
 * list, which callers may change while the server runs. A session takes its settings when it is
 * accepted, so a later change reaches only later connections.
 */
#include "ServeurTest.hpp"

#include "model/LectureJson.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>

namespace causoir::essai {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::ip::tcp;

namespace {

std::shared_ptr<ssl::context> contexteServeur(const Identite& identite) {
    auto contexte = std::make_shared<ssl::context>(ssl::context::tls_server);
    // Clients that offer nothing newer than TLS 1.2 fail the handshake.
    SSL_CTX_set_min_proto_version(contexte->native_handle(), TLS1_3_VERSION);
    contexte->use_certificate(asio::buffer(identite.certificatPem), ssl::context::pem);
    contexte->use_private_key(asio::buffer(identite.clePem), ssl::context::pem);
    return contexte;
}

} // namespace

// Members are initialised in the order the header declares them, and several depend on it: port_
// reads the port actually bound, which matters when options.port is 0, and contexte_ is built from
// identite_.
ServeurTest::ServeurTest(Options options)
    : options_(std::move(options))
    , accepteur_(io_, tcp::endpoint(asio::ip::address_v4::loopback(), options_.port))
    , port_(accepteur_.local_endpoint().port())
    , identite_(options_.etat ? Identite::chargerOuCreer(*options_.etat) : Identite::creer())
    , empreinte_(identite_.empreinte())
    , contexte_(contexteServeur(identite_))
    , partage_{EtatServeur(options_.etat),
               DonneesExemple(options_.exemple / "exemple.json"),
               MediasServeur(options_.exemple / "medias"),
               {}} {
    // The first accept is queued before the thread starts, since run() returns at once when it has
    // no work.
    accepter();
    execution_ = std::thread([this] { io_.run(); });
}

ServeurTest::~ServeurTest() {
    asio::post(io_, [this] {
        boost::system::error_code ignoree;
        accepteur_.close(ignoree);
    });
    couperConnexions();
    io_.stop();
    // Handlers use this object's members, so the thread must end before they are destroyed.
    execution_.join();
}

const std::filesystem::path ServeurTest::repertoireExemple = CAUSOIR_EXEMPLE_SERVEUR;

void ServeurTest::diffuser(const boost::json::object& trame) {
    partage_.clients.diffuser(enJSON(trame));
}

std::string ServeurTest::empreinte() const {
    std::lock_guard garde(verrou_);
    return empreinte_;
}

void ServeurTest::definirComportement(Comportement comportement) {
    std::lock_guard garde(verrou_);
    comportement_ = std::move(comportement);
}

void ServeurTest::renouvelerCertificat() {
    auto identite = Identite::creer();
    if (options_.etat)
        identite.enregistrer(*options_.etat);
    // The new context is built before locking, then swapped in together with its identity and
    // fingerprint, so no session gets the fingerprint of one certificate and the context of
    // another. Running sessions keep the old context through their shared pointer.
    auto contexte = contexteServeur(identite);
    auto empreinte = identite.empreinte();
    std::lock_guard garde(verrou_);
    identite_ = std::move(identite);
    empreinte_ = std::move(empreinte);
    contexte_ = std::move(contexte);
}

void ServeurTest::couperConnexions() {
    std::vector<std::weak_ptr<Session>> sessions;
    {
        std::lock_guard garde(verrou_);
        // Emptying the list under the lock lets the sessions be cut without holding it.
        sessions.swap(sessions_);
    }
    for (auto& faible : sessions)
        if (auto session = faible.lock())
            session->couper();
}

void ServeurTest::accepter() {
    accepteur_.async_accept([this](boost::system::error_code erreur, tcp::socket socket) {
        if (erreur) {
            // An aborted accept means the acceptor was closed and ends the chain; after another
            // error, accepting goes on.
            if (erreur != asio::error::operation_aborted)
                accepter();
            return;
        }
        std::shared_ptr<Session> session;
        {
            std::lock_guard garde(verrou_);
            session = std::make_shared<Session>(std::move(socket), contexte_, empreinte_,
                                                comportement_, partage_);
            // The list holds weak pointers, so finished sessions are cleared out here.
            std::erase_if(sessions_, [](const auto& faible) { return faible.expired(); });
            sessions_.push_back(session);
        }
        session->demarrer();
        accepter();
    });
}

} // namespace causoir::essai
