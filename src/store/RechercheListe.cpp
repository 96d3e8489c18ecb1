/*
 * Matches conversations by folding both sides to the same plain form, then looking for one UTF-8
 * byte string inside the other. The typed text is folded once, at construction; names and previews
 * are folded at each call of retient.
 */
#include "store/RechercheListe.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace causoir {

namespace {

// Once decomposed, "É" arrives here as "E", which becomes "e", then as U+0301, which is dropped.
// The folding is one code point to one, so "ß" does not match "ss".
void ajouterPlie(UChar32 point, std::string& sortie) {
    if (u_charType(point) == U_NON_SPACING_MARK)
        return;
    point = u_foldCase(point, U_FOLD_CASE_DEFAULT);
    char octets[U8_MAX_LENGTH];
    int32_t longueur = 0;
    // A code point read by U8_NEXT_OR_FFFD or taken from ICU's data is always valid.
    U8_APPEND_UNSAFE(octets, longueur, point);
    sortie.append(octets, std::size_t(longueur));
}

const icu::Normalizer2* decomposition() {
    UErrorCode statut = U_ZERO_ERROR;
    // ICU owns this shared instance, so it is never deleted. If it is null, plier still folds case
    // but leaves precomposed accents in place.
    static const icu::Normalizer2* const instance = icu::Normalizer2::getNFDInstance(statut);
    return instance;
}

} // namespace

RechercheListe::RechercheListe(std::string_view texte)
    : aiguille_(plier(texte)) {}

bool RechercheListe::retient(const Conv& conv) const {
    return aiguille_.empty() || plier(conv.name).find(aiguille_) != std::string::npos ||
           plier(conv.preview).find(aiguille_) != std::string::npos;
}

std::string RechercheListe::plier(std::string_view texte) {
    const auto* nfd = decomposition();
    std::string sortie;
    sortie.reserve(texte.size());
    // Unsigned bytes matter: as signed chars, those from 0x80 up would be negative and pass the
    // ASCII test.
    const auto* octets = reinterpret_cast<const uint8_t*>(texte.data());
    const auto taille = int32_t(texte.size());
    icu::UnicodeString decompose;
    for (int32_t i = 0; i < taille;) {
        // Most of a name or a preview is ASCII: no table to consult.
        if (octets[i] < 0x80) {
            const char c = char(octets[i++]);
            sortie.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
            continue;
        }
        UChar32 point = 0;
        U8_NEXT_OR_FFFD(octets, i, taille, point);
        if (!nfd || !nfd->getDecomposition(point, decompose)) {
            ajouterPlie(point, sortie);
            continue;
        }
        for (int32_t j = 0; j < decompose.length();) {
            const UChar32 partie = decompose.char32At(j);
            ajouterPlie(partie, sortie);
            // A code point outside the BMP takes two UTF-16 units, the others one.
            j += U16_LENGTH(partie);
        }
    }
    return sortie;
}

} // namespace causoir
