#include "link/Empreinte.hpp"

#include <openssl/evp.h>

namespace causoir {

std::string enHexadecimal(std::span<const unsigned char> octets) {
    static constexpr char chiffres[] = "0123456789abcdef";
    std::string texte;
    texte.reserve(octets.size() * 2);
    for (unsigned char o : octets) {
        texte.push_back(chiffres[o >> 4]);
        texte.push_back(chiffres[o & 0x0F]);
    }
    return texte;
}

std::string empreinteCertificat(X509* certificat) {
    unsigned char* der = nullptr;
    const int longueur = i2d_X509(certificat, &der);
    if (longueur <= 0)
        return {};
    unsigned char condense[EVP_MAX_MD_SIZE];
    unsigned int tailleCondense = 0;
    const bool calcule = EVP_Digest(der, static_cast<std::size_t>(longueur), condense,
                                    &tailleCondense, EVP_sha256(), nullptr) == 1;
    OPENSSL_free(der);
    if (!calcule)
        return {};
    return enHexadecimal({condense, tailleCondense});
}

} // namespace causoir
