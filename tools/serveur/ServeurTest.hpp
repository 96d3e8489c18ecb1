#pragma once

#include "Comportement.hpp"
#include "ContexteServeur.hpp"
#include "Identite.hpp"
#include "Session.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace causoir::essai {

// A TLS 1.3 server on loopback that speaks the server side of the protocol, for the tests,
// the demo and manual trials. It can be told to misbehave.
//
// Thread safety: it serves on a thread of its own; every public member may be called from any
// thread.
class ServeurTest {
public:
    // The sample data shipped with the sources.
    static const std::filesystem::path repertoireExemple;

    struct Options {
        std::uint16_t port = 0;                    // 0: any free port
        std::optional<std::filesystem::path> etat; // where the identity is kept; none: memory
        std::filesystem::path exemple = repertoireExemple; // sample data: exemple.json, medias/
    };

    explicit ServeurTest(Options options);
    ~ServeurTest();

    ServeurTest(const ServeurTest&) = delete;
    ServeurTest& operator=(const ServeurTest&) = delete;

    std::uint16_t port() const { return port_; }
    std::string adresse() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string empreinte() const;

    // Applies to connections accepted from now on.
    void definirComportement(Comportement comportement);

    // Swaps in a freshly generated certificate, as a reinstalled server would have.
    void renouvelerCertificat();

    // Closes every open connection now; the server keeps accepting new ones.
    void couperConnexions();

    EtatServeur& etat() { return partage_.etat; }
    DonneesExemple& donnees() { return partage_.donnees; }
    MediasServeur& medias() { return partage_.medias; }
    // The authenticated clients and every frame they sent.
    RegistreClients& clients() { return partage_.clients; }

    // Sends one frame to every authenticated client.
    void diffuser(const boost::json::object& trame);

private:
    void accepter();
    std::shared_ptr<boost::asio::ssl::context> contexteCourant() const;

    Options options_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor accepteur_;
    std::uint16_t port_ = 0;

    mutable std::mutex verrou_;
    Identite identite_;
    std::string empreinte_;
    std::shared_ptr<boost::asio::ssl::context> contexte_;
    Comportement comportement_;
    ContexteServeur partage_;
    std::vector<std::weak_ptr<Session>> sessions_;

    std::thread execution_;
};

} // namespace causoir::essai
