#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cstdint>

namespace causoir {

// A loopback port on which nothing listens: a connection to it is refused at once.
inline std::uint16_t portFerme() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor accepteur(io, {boost::asio::ip::address_v4::loopback(), 0});
    return accepteur.local_endpoint().port();
}

} // namespace causoir
