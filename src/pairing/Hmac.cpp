#include "pairing/Hmac.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <stdexcept>

namespace causoir {

Condensat hmacSha256(std::string_view cle, std::string_view message) {
    Condensat condensat{};
    unsigned int longueur = 0;
    // A failed proof must never look like a value: an empty or zero one could be matched.
    const bool calcule = HMAC(EVP_sha256(), cle.data(), int(cle.size()),
                              reinterpret_cast<const unsigned char*>(message.data()),
                              message.size(), condensat.data(), &longueur) != nullptr &&
                         longueur == condensat.size();
    if (!calcule)
        throw std::runtime_error("HMAC-SHA256 indisponible");
    return condensat;
}

} // namespace causoir
