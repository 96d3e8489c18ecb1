/*
 * Computes the values that pairing exchanges or displays, keeping no state between calls. A typed
 * code is first reduced to its digits; that form then serves as the HMAC key of both proofs and as
 * part of the hashed text behind the verification digits. Texts shown or sent are cut between
 * user-perceived characters, not between bytes. Client and server get the same proof only if they
 * pass the same label, fingerprint and nonces in the same order.
 */
#include "pairing/Jumelage.hpp"

#include "link/Empreinte.hpp"
#include "link/Sha256.hpp"
#include "link/TexteUnicode.hpp"
#include "localization/Traduction.hpp"
#include "pairing/Graphemes.hpp"
#include "pairing/Hmac.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace causoir::Jumelage {

namespace {

std::string enBase64(std::span<const unsigned char> octets) {
    // Base64 turns each started group of 3 bytes into 4 characters: 32 bytes make 11 groups, so 44
    // characters in a buffer of 45. The resize below then drops the NUL, which the returned count
    // leaves out.
    std::string texte(4 * ((octets.size() + 2) / 3) + 1, '\0'); // + the closing NUL written
    const int ecrits = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texte.data()),
                                       octets.data(), int(octets.size()));
    texte.resize(size_t(ecrits));
    return texte;
}

// Both proofs bind the certificate and both nonces; only the label tells them apart.
std::string preuve(std::string_view etiquette, std::string_view code, std::string_view empreinte,
                   std::string_view nonceServeur, std::string_view nonceClient) {
    std::string message(etiquette);
    message.append(empreinte).append("|").append(nonceServeur).append("|").append(nonceClient);
    return signer(code, message);
}

} // namespace

Resultat<std::string> normaliserCode(std::string_view texte) {
    std::string code;
    // "12-34 56" gives "123456". The size test comes first because a longer cluster may also begin
    // with an ASCII digit.
    for (const std::string_view caractere : graphemes(texte))
        if (caractere.size() == 1 && caractere[0] >= '0' && caractere[0] <= '9')
            code += caractere[0];
    if (code.size() != longueurCode)
        return ErreurLien{traduire("le code de jumelage a 6 chiffres")};
    return code;
}

std::string signer(std::string_view code, std::string_view message) {
    return enHexadecimal(hmacSha256(code, message));
}

std::string codeDeVerification(std::string_view code, std::string_view empreinte) {
    std::string texte(etiquetteVerification);
    texte.append(code).append("|").append(empreinte);
    const Condensat condensat = sha256(texte);
    // The first four digest bytes are read as a big-endian number, so every platform gets the same
    // digits. Bytes 00 0F 42 41 make 1000001, whose remainder is 1, shown as "000001".
    const std::uint32_t debut = std::uint32_t(condensat[0]) << 24 |
                                std::uint32_t(condensat[1]) << 16 |
                                std::uint32_t(condensat[2]) << 8 | std::uint32_t(condensat[3]);
    std::array<char, 8> chiffres{};
    std::snprintf(chiffres.data(), chiffres.size(), "%06u", unsigned(debut % moduloVerification));
    return chiffres.data();
}

std::string codeAffiche(std::string_view code) {
    const auto caracteres = graphemes(code);
    if (caracteres.size() != longueurCode)
        return std::string(code);
    // The views point into `code`, so subtracting pointers gives a byte offset: for "123456" the
    // fourth character starts at byte 3, giving "123 456".
    const auto moitie = size_t(caracteres[longueurCode / 2].data() - code.data());
    return std::string(code.substr(0, moitie)).append(" ").append(code.substr(moitie));
}

std::string nomAppareil(std::string_view nom) {
    const std::string_view rogne = sansEspacesAutour(nom);
    const auto caracteres = graphemes(rogne);
    if (caracteres.size() <= longueurNomMax)
        return std::string(rogne);
    const std::string_view dernier = caracteres[longueurNomMax - 1];
    // The cut falls at the last byte of the last character kept, so a multi-byte character is
    // never split. The limit counts characters; the result may hold many more bytes.
    return std::string(rogne.substr(0, size_t(dernier.data() + dernier.size() - rogne.data())));
}

Resultat<std::string> nonceClient() {
    std::array<unsigned char, tailleNonce> octets{};
    // Only 1 means success; any other result must not let the zeroed array pass for a nonce.
    if (RAND_bytes(octets.data(), int(octets.size())) != 1)
        return ErreurLien{"aléa indisponible"};
    return enBase64(octets);
}

std::string preuveClient(std::string_view code, std::string_view empreinte,
                         std::string_view nonceServeur, std::string_view nonceClient) {
    return preuve(etiquetteClient, code, empreinte, nonceServeur, nonceClient);
}

std::string preuveServeur(std::string_view code, std::string_view empreinte,
                          std::string_view nonceServeur, std::string_view nonceClient) {
    return preuve(etiquetteServeur, code, empreinte, nonceServeur, nonceClient);
}

} // namespace causoir::Jumelage
