/*
 * Splits UTF-8 text into user-perceived characters by walking ICU's character boundaries over the
 * bytes, without copying them. The views returned are valid only as long as the caller's text.
 */
#include "pairing/Graphemes.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace causoir {

std::vector<std::string_view> graphemes(std::string_view texte) {
    // ICU's boundaries are 32-bit offsets; no typed text comes near that size.
    texte = texte.substr(0, std::min<size_t>(texte.size(), std::numeric_limits<int32_t>::max()));
    UErrorCode statut = U_ZERO_ERROR;
    icu::LocalUTextPointer source(
        utext_openUTF8(nullptr, texte.data(), int64_t(texte.size()), &statut));
    std::unique_ptr<icu::BreakIterator> limites(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), statut));
    // ICU calls share one status, and the iterator may be null after a failure, so it is used only
    // on success.
    if (U_SUCCESS(statut))
        limites->setText(source.getAlias(), statut);
    if (U_FAILURE(statut))
        throw std::runtime_error(u_errorName(statut));

    std::vector<std::string_view> resultat;
    // Offsets are byte positions: "e" with U+0301 runs from 0 to 3. For an empty text next gives
    // DONE at once.
    int32_t debut = limites->first();
    for (int32_t fin = limites->next(); fin != icu::BreakIterator::DONE;
         debut = fin, fin = limites->next())
        resultat.push_back(texte.substr(size_t(debut), size_t(fin - debut)));
    return resultat;
}

} // namespace causoir
