/*
 * Encodes a certificate as DER, hashes the bytes with sha256 and writes the digest in hexadecimal,
 * the form in which fingerprints are stored and compared as plain strings.
 */
#include "link/Empreinte.hpp"

#include "link/Sha256.hpp"

#include <memory>
#include <openssl/crypto.h>
#include <stdexcept>

namespace causoir {

std::string enHexadecimal(std::span<const unsigned char> octets) {
    static constexpr char chiffres[] = "0123456789abcdef";
    std::string texte;
    texte.reserve(octets.size() * 2);
    for (unsigned char o : octets) {
        // High half first: the byte 0xA7 gives 'a', then '7'.
        texte.push_back(chiffres[o >> 4]);
        texte.push_back(chiffres[o & 0x0F]);
    }
    return texte;
}

std::string empreinteCertificat(X509* certificat) {
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_X509 allocates the buffer itself and leaves it to the caller,
    // hence the OPENSSL_free below.
    const int longueur = i2d_X509(certificat, &der);
    if (longueur <= 0)
        return {};
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> encodage(
        der, [](unsigned char* octets) { OPENSSL_free(octets); });
    try {
        const auto condensat =
            sha256({reinterpret_cast<const char*>(der), static_cast<std::size_t>(longueur)});
        return enHexadecimal(condensat);
    } catch (const std::runtime_error&) {
        // Called from the handshake's certificate check, where no exception may pass.
        return {};
    }
}

} // namespace causoir
