/*
 * Reads a colour text into three bytes, checking length and digits first so that the conversion
 * cannot fail.
 */
#include "CouleurHex.hpp"

#include <algorithm>
#include <charconv>

namespace causoir {

std::optional<CouleurRgb> couleurHex(std::string_view texte) {
    if (texte.starts_with('#'))
        texte.remove_prefix(1);
    const auto chiffre = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    if (texte.size() != 6 || !std::all_of(texte.begin(), texte.end(), chiffre))
        return std::nullopt;
    std::uint32_t c = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), c, 16);
    // Each cast keeps the low eight bits: "#1A2B3C" gives 0x1A, 0x2B and 0x3C.
    return CouleurRgb{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)};
}

} // namespace causoir
