/*
 * Computes SHA-256 and HMAC-SHA256 through OpenSSL into fixed 32-byte arrays. Both functions pass
 * the outcome to exiger, which throws before the zero-filled array could be returned as a result.
 */
#include "pairing/Hachage.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdexcept>

namespace causoir {

namespace {

const unsigned char* octetsDe(std::string_view texte) {
    return reinterpret_cast<const unsigned char*>(texte.data());
}

// A failed digest must never look like a value: an empty or zero proof could be matched.
void exiger(bool reussi, const char* operation) {
    if (!reussi)
        throw std::runtime_error(operation);
}

} // namespace

Condensat sha256(std::string_view texte) {
    Condensat condensat{};
    // The length output is not requested, since a SHA-256 digest is always 32 bytes.
    exiger(EVP_Digest(texte.data(), texte.size(), condensat.data(), nullptr, EVP_sha256(),
                      nullptr) == 1,
           "SHA-256 indisponible");
    return condensat;
}

Condensat hmacSha256(std::string_view cle, std::string_view message) {
    Condensat condensat{};
    unsigned int longueur = 0;
    // HMAC returns null on failure; the written length must also fill the array exactly.
    exiger(HMAC(EVP_sha256(), cle.data(), int(cle.size()), octetsDe(message), message.size(),
                condensat.data(), &longueur) != nullptr &&
               longueur == condensat.size(),
           "HMAC-SHA256 indisponible");
    return condensat;
}

} // namespace causoir
