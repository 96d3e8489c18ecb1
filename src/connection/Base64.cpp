/*
 * Turns Base64 text into bytes, four characters at a time, through a table indexed by pairs of
 * characters. Padding is counted first, whole groups then go through the pair table, and a last
 * group shortened by padding goes through the single-character table. Both tables mark bad input
 * with the same high bit, which survives an OR, so one test covers a whole group.
 */
#include "connection/Base64.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace causoir {

namespace {

// A pair's value needs only 12 bits, at most 4095, so bit 15 is free to serve as the mark.
constexpr std::uint16_t invalide = 0x8000; // set in every value that is not Base64

constexpr std::array<std::uint16_t, 256> tableCaracteres() {
    std::array<std::uint16_t, 256> table{};
    table.fill(invalide);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint16_t>(i);
    return table;
}

constexpr auto caracteres = tableCaracteres();

// The 12 bits of every pair of characters, so that four characters take two look-ups: media
// arrive as megabytes of Base64.
const std::vector<std::uint16_t>& tablePaires() {
    // Built on the first call and kept; initialisation of a local static is thread-safe.
    static const std::vector<std::uint16_t> paires = [] {
        std::vector<std::uint16_t> table(65536);
        for (std::size_t premier = 0; premier < 256; ++premier)
            for (std::size_t second = 0; second < 256; ++second) {
                const unsigned char octets[2] = {static_cast<unsigned char>(premier),
                                                 static_cast<unsigned char>(second)};
                std::uint16_t cle;
                // The key is formed by the same memcpy as in paire(), so the table matches the
                // look-ups whatever the machine's byte order.
                std::memcpy(&cle, octets, 2);
                table[cle] =
                    static_cast<std::uint16_t>((caracteres[premier] | caracteres[second]) & invalide
                                                   ? invalide
                                                   : caracteres[premier] << 6 | caracteres[second]);
            }
        return table;
    }();
    return paires;
}

std::uint32_t paire(const std::vector<std::uint16_t>& paires, const char* texte) {
    std::uint16_t cle;
    std::memcpy(&cle, texte, 2);
    return paires[cle];
}

} // namespace

bool decoderBase64(std::string_view texte, std::string& sortie) {
    sortie.clear();
    if (texte.size() % 4 != 0)
        return false;
    // At most two "=" are taken as padding; a third stays among the useful characters and is
    // refused there, not being in the alphabet.
    std::size_t bourrage = 0;
    while (bourrage < 2 && bourrage < texte.size() && texte[texte.size() - 1 - bourrage] == '=')
        ++bourrage;
    const std::size_t utiles = texte.size() - bourrage;
    // Four useful characters give 3 bytes, three give 2 and two give 1, the division rounding
    // down.
    sortie.resize(utiles * 3 / 4);
    char* ecrit = sortie.data();

    const auto& paires = tablePaires();
    const char* lu = texte.data();
    const char* finQuadruplets = lu + utiles / 4 * 4;
    for (; lu != finQuadruplets; lu += 4, ecrit += 3) {
        const std::uint32_t haut = paire(paires, lu), bas = paire(paires, lu + 2);
        if ((haut | bas) & invalide)
            return false;
        // For "TWFu", haut is 1238 and bas 366, so n is 0x4D616E, the bytes of "Man".
        const std::uint32_t n = haut << 12 | bas;
        ecrit[0] = static_cast<char>(n >> 16);
        ecrit[1] = static_cast<char>(n >> 8);
        ecrit[2] = static_cast<char>(n);
    }
    // Two or three characters before the padding make one or two bytes.
    if (const std::size_t reste = utiles % 4; reste > 0) {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < reste; ++i) {
            const std::uint32_t valeur = caracteres[static_cast<unsigned char>(lu[i])];
            if (valeur & invalide)
                return false;
            n = n << 6 | valeur;
        }
        // Aligns the bits as in a full group: "TQ==" gives 1232, shifted by 12 to 0x4D0000, hence
        // "M". Leftover low bits are ignored, so "TR==" gives "M" too.
        n <<= 6 * (4 - reste);
        ecrit[0] = static_cast<char>(n >> 16);
        if (reste == 3)
            ecrit[1] = static_cast<char>(n >> 8);
    }
    return true;
}

} // namespace causoir
