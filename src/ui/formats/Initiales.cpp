/*
 * Turns a name into initials by cutting it into words, skipping those whose first code point is
 * not a letter, and uppercasing the first grapheme of the others until two are taken.
 */
#include "Initiales.hpp"

#include "pairing/Graphemes.hpp"

#include <cstdint>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>
#include <vector>

namespace causoir {

namespace {

// The text must not be empty, since U8_NEXT reads a first byte without checking the length;
// ill-formed input gives a negative value.
UChar32 premierPoint(std::string_view texte) {
    UChar32 c;
    std::int32_t i = 0;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(texte.data()), i, std::int32_t(texte.size()), c);
    return c;
}

// The words of the text: the runs between white space characters, never empty.
std::vector<std::string_view> mots(std::string_view texte) {
    std::vector<std::string_view> resultat;
    const auto* s = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto n = std::int32_t(texte.size());
    std::int32_t debut = 0;
    for (std::int32_t i = 0; i < n;) {
        const std::int32_t avant = i;
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c >= 0 && u_isUWhiteSpace(c)) {
            if (avant > debut)
                resultat.push_back(texte.substr(std::size_t(debut), std::size_t(avant - debut)));
            // The next word starts after the space: "léa roy" is cut at byte 4 and resumes at byte
            // 5, é taking two bytes.
            debut = i;
        }
    }
    if (n > debut)
        resultat.push_back(texte.substr(std::size_t(debut)));
    return resultat;
}

} // namespace

std::string initiales(std::string_view nom) {
    std::string resultat;
    int prises = 0;
    for (const auto mot : mots(nom)) {
        if (prises == 2)
            break;
        const UChar32 premierPointMot = premierPoint(mot);
        if (premierPointMot < 0 || !u_isalpha(premierPointMot))
            continue;
        const auto premier = graphemes(mot).front();
        auto majuscule = icu::UnicodeString::fromUTF8(premier);
        // The root locale keeps the result independent of the device's language. The mapping may
        // lengthen the text: "ß" gives "SS".
        majuscule.toUpper(icu::Locale::getRoot());
        majuscule.toUTF8String(resultat);
        ++prises;
    }
    return resultat;
}

} // namespace causoir
