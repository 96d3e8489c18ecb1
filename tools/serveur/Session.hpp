#pragma once

#include "Comportement.hpp"
#include "ContexteServeur.hpp"
#include "link/Lien.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <memory>

namespace causoir::essai {

// One client connection of the test server: the TLS handshake, the greeting (or the fault the
// server was told to show), then the frames the client sends.
//
// Thread safety: runs on the server's single thread; couper may be called from any thread.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(boost::asio::ip::tcp::socket socket,
            std::shared_ptr<boost::asio::ssl::context> contexte, std::string empreinte,
            Comportement comportement, ContexteServeur& partage);

    void demarrer();
    void couper();

private:
    boost::asio::awaitable<void> servir();
    boost::asio::awaitable<bool> ecrireBrut(std::string octets);
    boost::asio::awaitable<void> attendreFin();
    boost::asio::awaitable<void> lireJusquaLaFin();
    boost::asio::awaitable<void> repondre();
    std::string salut() const;

    boost::asio::any_io_executor executeur_;
    std::shared_ptr<boost::asio::ssl::context> contexte_;
    std::unique_ptr<Lien::Flux> flux_; // until the greeting; the link owns it afterwards
    std::string empreinte_;
    std::string nonce_;
    Comportement comportement_;
    ContexteServeur& partage_;
    std::shared_ptr<Lien> lien_;
};

} // namespace causoir::essai
