#pragma once

#include "link/Resultat.hpp"
#include "pairing/EtiquettesJumelage.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// The computations of pairing, shared by the client and the test server. Every function is
// thread-safe and synchronous. The hashing ones throw std::runtime_error only when the
// cryptographic library itself cannot run; none fails on any input.
namespace causoir::Jumelage {

inline constexpr std::size_t longueurCode = 6;
inline constexpr std::size_t tailleNonce = 32;    // bytes drawn; 44 Base64 characters sent
inline constexpr std::size_t longueurNomMax = 60; // user-perceived characters
inline constexpr unsigned moduloVerification = 1000000;

// What the first phase found and the second phase needs. A plain value.
struct Verification {
    std::string adresse;          // as typed, trimmed
    std::string code;             // the six ASCII digits of the pairing code
    std::string empreinte;        // the certificate fingerprint the server presented
    std::string codeVerification; // six digits, leading zeros kept

    bool operator==(const Verification&) const = default;
};

// The ASCII digits of `texte`, in order, when there are exactly six; any other user-perceived
// character is dropped (a digit with a combining mark, or CR LF, is one such character).
// Otherwise the translated error "le code de jumelage a 6 chiffres", both flags false.
Resultat<std::string> normaliserCode(std::string_view texte);

// HMAC-SHA256 keyed with the code's bytes over `message`: 64 lowercase hexadecimal digits.
std::string signer(std::string_view code, std::string_view message);

// The six digits that both sides show, derived from the code and the certificate fingerprint.
std::string codeDeVerification(std::string_view code, std::string_view empreinte);

// A six-character code as both sides show it, "DDD DDD"; any other text as it is.
std::string codeAffiche(std::string_view code);

// The device name as sent: trimmed, then cut to its first longueurNomMax user-perceived
// characters.
std::string nomAppareil(std::string_view nom);

// A fresh client nonce: tailleNonce bytes from the system's secure generator, standard Base64.
// Fails with "aléa indisponible" (never translated), both flags false.
Resultat<std::string> nonceClient();

// The client's proof of the code for one exchange (what the server checks).
std::string preuveClient(std::string_view code, std::string_view empreinte,
                         std::string_view nonceServeur, std::string_view nonceClient);

// The server's proof of the code for one exchange (what the client checks).
std::string preuveServeur(std::string_view code, std::string_view empreinte,
                          std::string_view nonceServeur, std::string_view nonceClient);

} // namespace causoir::Jumelage
