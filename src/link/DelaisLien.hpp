#pragma once

#include <chrono>

namespace causoir {

using namespace std::chrono_literals;

// The time limits of opening a link. Tests shorten them; the app keeps these values.
struct DelaisLien {
    std::chrono::steady_clock::duration connexion = 10s; // TCP connection
    std::chrono::steady_clock::duration pret = 12s;      // TCP and TLS handshake together
    std::chrono::steady_clock::duration salut = 20s;     // the server's greeting
};

// The limit that callers arm with minuterie around a request and its reply.
inline constexpr std::chrono::steady_clock::duration delaiReponse = 20s;

} // namespace causoir
