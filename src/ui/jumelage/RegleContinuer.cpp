/*
 * Checks the pairing form and formats its code, counting numbers by grapheme so that separators
 * are ignored and a digit with combining marks counts once.
 */
#include "RegleContinuer.hpp"

#include "pairing/Graphemes.hpp"

#include <algorithm>
#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace causoir {

namespace {

// Whether every code point of the UTF-8 text satisfies the predicate; an ill-formed byte is
// passed as a negative value.
template <class Predicat> bool tous(std::string_view texte, Predicat predicat) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto n = std::int32_t(texte.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (!predicat(c))
            return false;
    }
    return true;
}

// Tab is a control character, not a separator, hence its own test. Line breaks do not match, and
// neither do ill-formed bytes, which arrive negative.
bool espace(UChar32 c) {
    return c == '\t' || (c >= 0 && u_charType(c) == U_SPACE_SEPARATOR);
}

// Judges a grapheme, never empty, by its first code point alone. Any numeric type counts, so "½"
// is a number too.
bool nombre(std::string_view caractere) {
    UChar32 c;
    std::int32_t i = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(caractere.data()), i,
            std::int32_t(caractere.size()), c);
    return c >= 0 && u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

} // namespace

bool peutContinuer(std::string_view adresse, std::string_view code) {
    // An empty address satisfies the predicate trivially and is therefore refused like a blank
    // one.
    return !tous(adresse, espace) && codeComplet(code);
}

bool codeComplet(std::string_view code) {
    const auto caracteres = graphemes(code);
    return std::count_if(caracteres.begin(), caracteres.end(), nombre) == 6;
}

std::string grouperCode(std::string_view code) {
    std::string groupe;
    int nombres = 0;
    for (const auto& caractere : graphemes(code)) {
        if (!nombre(caractere))
            continue;
        // The count is compared before it grows, so the fourth number brings the space: "1234"
        // gives "123 4".
        if (nombres++ == 3)
            groupe += ' ';
        groupe += caractere;
    }
    return groupe;
}

} // namespace causoir
