#pragma once

#include "connection/DelaisConnexion.hpp"

#include <chrono>

namespace causoir {

// How long a test waits for what it expects; only reached on failure.
inline constexpr std::chrono::seconds patience{20};

// Every wait of a connection, short enough for tests; the lasting one is long unless a test
// shortens it, so that a test that does not expect it fails instead of passing by chance.
inline DelaisConnexion delaisCourts() {
    using namespace std::chrono_literals;
    DelaisConnexion delais;
    delais.premierEssai = 5ms;
    delais.plafondEssais = 20ms;
    delais.apresRefus = 1h;
    delais.pauseApresCoupure = 5ms;
    delais.reprise = 10ms;
    delais.authentification = 2s;
    delais.silenceMax = 1h;
    delais.veille = 10ms;
    delais.attenteLien = 10ms;
    delais.limiteTransfert = 1h;
    delais.fermeturePropre = 2s;
    delais.lien = {2s, 2s, 2s};
    return delais;
}

} // namespace causoir
