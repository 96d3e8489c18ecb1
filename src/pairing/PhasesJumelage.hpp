#pragma once

#include "link/DelaisLien.hpp"
#include "link/Resultat.hpp"
#include "model/ConfigServeur.hpp"
#include "pairing/Jumelage.hpp"

#include <boost/asio/awaitable.hpp>
#include <string>

// The two network phases of pairing, with the user between them. Each runs on the current
// coroutine's executor, which must be single-threaded (the link lives there), owns one link for
// its whole run and always leaves it closed. Neither stores anything.
namespace causoir::Jumelage {

// Phase 1: checks the code before anything touches the network, opens a link that accepts any
// certificate, closes it at once and derives the verification code from the code and the
// fingerprint that the server presented. Fails with the code's error or the link's, unchanged.
boost::asio::awaitable<Resultat<Verification>> preparer(std::string adresse, std::string code,
                                                        DelaisLien delais = {});

// Phase 2, once the user has confirmed the verification code: opens a link pinned to the
// fingerprint of phase 1, proves the code, checks the server's proof and gives the
// configuration to store. Waits at most `attente` for the reply. Fails with the link's or the
// read's error unchanged, "aléa indisponible", or the reply's error (lireReponseJumelage).
boost::asio::awaitable<Resultat<ConfigServeur>>
jumeler(Verification verification, std::string nom, DelaisLien delais = {},
        std::chrono::steady_clock::duration attente = delaiReponse);

} // namespace causoir::Jumelage
