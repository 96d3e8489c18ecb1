/*
 * Trims a UTF-8 text by decoding whole code points with ICU, forward from the start and then
 * backward from the end; the result is a view into the caller's bytes.
 */
#include "link/TexteUnicode.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace causoir {

std::string_view sansEspacesAutour(std::string_view texte) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto n = static_cast<std::int32_t>(texte.size());

    std::int32_t debut = 0;
    while (debut < n) {
        std::int32_t suivant = debut;
        UChar32 c;
        U8_NEXT(s, suivant, n, c);
        // A malformed sequence decodes to a negative value: it ends the trimming and stays in the
        // text.
        if (c < 0 || !u_isUWhiteSpace(c))
            break;
        debut = suivant;
    }
    std::int32_t fin = n;
    while (fin > debut) {
        std::int32_t precedent = fin;
        UChar32 c;
        U8_PREV(s, 0, precedent, c);
        if (c < 0 || !u_isUWhiteSpace(c))
            break;
        fin = precedent;
    }
    return texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut));
}

} // namespace causoir
