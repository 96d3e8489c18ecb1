/*
 * Measures ASCII runs, validates UTF-8 and replaces malformed parts with U+FFFD. Validation by
 * sequence and repair both rely on lireSequence, so they agree on what is malformed. estUtf8Valide
 * takes the vectorised answer when there is one and falls back to the scan by sequence.
 */
#include "link/Utf8.hpp"

#include "link/Utf8Vectorise.hpp"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace causoir {

namespace {

constexpr std::string_view remplacement = "\xEF\xBF\xBD";

// Length of the sequence starting at s[i] and how many of its bytes are well formed:
// equal when the whole sequence is valid, smaller when it must be replaced.
struct Sequence {
    std::size_t attendue;
    std::size_t valide;
};

// The narrowed second-byte bounds reject overlong forms (after E0 and F0), surrogates (after ED)
// and values above U+10FFFF (after F4). ED A0 80 gives {3, 1}, because A0 exceeds 9F; E2 82 at the
// end of the text gives {3, 2}.
Sequence lireSequence(const std::uint8_t* s, std::size_t i, std::size_t n) {
    const std::uint8_t b = s[i];
    if (b < 0x80)
        return {1, 1};
    std::size_t longueur;
    std::uint8_t bas = 0x80, haut = 0xBF; // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        longueur = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        longueur = 3;
        if (b == 0xE0)
            bas = 0xA0;
        if (b == 0xED)
            haut = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        longueur = 4;
        if (b == 0xF0)
            bas = 0x90;
        if (b == 0xF4)
            haut = 0x8F;
    } else {
        return {1, 0};
    }
    std::size_t k = 1;
    for (; k < longueur && i + k < n; ++k) {
        const std::uint8_t c = s[i + k];
        const bool bon = k == 1 ? (c >= bas && c <= haut) : (c >= 0x80 && c <= 0xBF);
        if (!bon)
            break;
    }
    return {longueur, k};
}

} // namespace

std::size_t longueurAscii(std::string_view octets) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(octets.data());
    const std::size_t n = octets.size();
    constexpr std::uint64_t hauts = 0x8080808080808080ULL;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        const auto* bloc = reinterpret_cast<const __m128i*>(s + i);
        const __m128i tout =
            _mm_or_si128(_mm_or_si128(_mm_loadu_si128(bloc), _mm_loadu_si128(bloc + 1)),
                         _mm_or_si128(_mm_loadu_si128(bloc + 2), _mm_loadu_si128(bloc + 3)));
        // The mask gathers the top bit of each byte, so non-zero means a non-ASCII byte somewhere
        // in the 64. The narrower loops below then close in on it.
        if (_mm_movemask_epi8(tout) != 0)
            break;
    }
#endif
    for (; i + 32 <= n; i += 32) {
        std::uint64_t mots[4];
        std::memcpy(mots, s + i, 32);
        if ((mots[0] | mots[1] | mots[2] | mots[3]) & hauts)
            break;
    }
    for (; i + 8 <= n; i += 8) {
        std::uint64_t mot;
        std::memcpy(&mot, s + i, 8);
        if (mot & hauts)
            break;
    }
    // At most seven steps: either fewer than 8 bytes remain or the next 8 hold the byte sought.
    while (i < n && s[i] < 0x80)
        ++i;
    return i;
}

bool estUtf8Valide(std::string_view octets) {
    if (const auto reponse = estUtf8ValideVectorise(octets))
        return *reponse;
    return estUtf8ValideParSequence(octets);
}

bool estUtf8ValideParSequence(std::string_view octets) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(octets.data());
    const std::size_t n = octets.size();
    std::size_t i = 0;
    while (i < n) {
        i += longueurAscii(octets.substr(i));
        if (i == n)
            break;
        const auto seq = lireSequence(s, i, n);
        if (seq.valide != seq.attendue)
            return false;
        i += seq.attendue;
    }
    return true;
}

std::string reparerUtf8(std::string_view octets) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(octets.data());
    const std::size_t n = octets.size();
    std::string resultat;
    resultat.reserve(n + 8);
    std::size_t i = 0;
    while (i < n) {
        const auto seq = lireSequence(s, i, n);
        if (seq.valide == seq.attendue) {
            resultat.append(octets.substr(i, seq.attendue));
            i += seq.attendue;
        } else {
            resultat.append(remplacement);
            // One replacement covers the well-formed start of a broken sequence: E2 82 41 becomes
            // U+FFFD followed by 'A'. An impossible first byte has a valid length of 0 and must
            // still advance by one, or the loop would not end.
            i += seq.valide == 0 ? 1 : seq.valide;
        }
    }
    return resultat;
}

} // namespace causoir
