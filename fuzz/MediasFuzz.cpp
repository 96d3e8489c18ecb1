// What the server sends for media: the Base64 pieces of a file and the paths it names. The
// decoder agrees with a plain bit-by-bit reading of the standard alphabet and undoes the
// standard encoding; a server path and an address always name a file and a directory right
// inside the cache, never elsewhere.
#include "Verifier.hpp"
#include "connection/Base64.hpp"
#include "connection/CheminsCache.hpp"

#include <cstdint>
#include <openssl/evp.h>
#include <optional>
#include <string>

namespace causoir {
namespace {

int valeurBase64(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    return c == '/' ? 63 : -1;
}

// Groups of four characters; "=" only at the end, one or two of them, the bits left over
// ignored.
std::optional<std::string> decodageDeReference(std::string_view texte) {
    if (texte.size() % 4 != 0)
        return std::nullopt;
    std::size_t bourrage = 0;
    while (bourrage < 2 && bourrage < texte.size() && texte[texte.size() - 1 - bourrage] == '=')
        ++bourrage;
    const auto utiles = texte.substr(0, texte.size() - bourrage);
    std::string octets;
    std::uint32_t bits = 0;
    int nombreBits = 0;
    for (char c : utiles) {
        const int valeur = valeurBase64(c);
        if (valeur < 0)
            return std::nullopt;
        bits = (bits << 6 | std::uint32_t(valeur)) & 0xFFFFFF;
        nombreBits += 6;
        if (nombreBits >= 8) {
            nombreBits -= 8;
            octets.push_back(char(bits >> nombreBits));
        }
    }
    return octets;
}

std::string encoder(std::string_view octets) {
    std::string texte(4 * ((octets.size() + 2) / 3) + 1, '\0');
    const int ecrits =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texte.data()),
                        reinterpret_cast<const unsigned char*>(octets.data()), int(octets.size()));
    texte.resize(std::size_t(ecrits));
    return texte;
}

void decoder(std::string_view texte) {
    std::string sortie;
    const bool lu = decoderBase64(texte, sortie);
    const auto reference = decodageDeReference(texte);
    verifier(lu == reference.has_value());
    if (lu)
        verifier(sortie == *reference);
    verifier(decoderBase64(encoder(texte), sortie) && sortie == texte);
}

void placer(std::string_view texte) {
    const std::filesystem::path base = "/caches";
    const auto repertoire = repertoireCache(base, texte);
    verifier(repertoire.parent_path() == base / "distant");
    const auto nom = repertoire.filename();
    verifier(!nom.empty() && nom != "." && nom != "..");
    const auto fichier = cheminCache(repertoire, texte);
    verifier(fichier.parent_path() == repertoire);
    verifier(fichier.filename() != "." && fichier.filename() != "..");
}

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    causoir::decoder(texte);
    causoir::placer(texte);
    return 0;
}
