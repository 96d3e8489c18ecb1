#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace causoir {

// An opaque sRGB colour, one byte per channel.
struct CouleurRgb {
    std::uint8_t rouge;
    std::uint8_t vert;
    std::uint8_t bleu;

    bool operator==(const CouleurRgb&) const = default;
};

// A conversation's colour: six hexadecimal digits, after at most one leading "#"; anything
// else gives none (the caller's default). Pure and thread-safe.
std::optional<CouleurRgb> couleurHex(std::string_view texte);

} // namespace causoir
