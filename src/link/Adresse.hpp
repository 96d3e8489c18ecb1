#pragma once

#include "link/Resultat.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace causoir {

inline constexpr std::uint16_t portParDefaut = 47800;

// A server address split into the host text (brackets removed, not validated) and a port.
struct Adresse {
    std::string hote;
    std::uint16_t port = portParDefaut;

    bool operator==(const Adresse&) const = default;
};

// Parses the address the user typed: "host", "host:port", "[v6]" or "[v6]:port"; a bare
// IPv6 literal (two colons or more) takes the default port.
Resultat<Adresse> analyserAdresse(std::string_view texte);

} // namespace causoir
