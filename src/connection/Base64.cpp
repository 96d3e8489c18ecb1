#include "connection/Base64.hpp"

#include <array>
#include <cstdint>

namespace causoir {

namespace {

constexpr std::uint8_t invalide = 0xFF;

constexpr std::array<std::uint8_t, 256> tableValeurs() {
    std::array<std::uint8_t, 256> table{};
    table.fill(invalide);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto valeurs = tableValeurs();

} // namespace

bool decoderBase64(std::string_view texte, std::string& sortie) {
    sortie.clear();
    if (texte.size() % 4 != 0)
        return false;
    std::size_t bourrage = 0;
    while (bourrage < 2 && bourrage < texte.size() && texte[texte.size() - 1 - bourrage] == '=')
        ++bourrage;
    const std::size_t utiles = texte.size() - bourrage;
    sortie.resize(utiles * 3 / 4);

    std::uint32_t accumule = 0;
    int bits = 0;
    std::size_t ecrits = 0;
    for (std::size_t i = 0; i < utiles; ++i) {
        const std::uint8_t valeur = valeurs[static_cast<unsigned char>(texte[i])];
        if (valeur == invalide)
            return false;
        accumule = (accumule << 6) | valeur;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            sortie[ecrits++] = static_cast<char>((accumule >> bits) & 0xFF);
        }
    }
    sortie.resize(ecrits);
    return true;
}

} // namespace causoir
