#include "link/Utf8Vectorise.hpp"

#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define CAUSOIR_UTF8_SSSE3 1
#endif

namespace causoir {

#if defined(CAUSOIR_UTF8_SSSE3)

namespace {

// What a pair (byte before, byte) may be wrong about; a pair is an error when the three
// lookups below agree on one of these bits.
constexpr std::uint8_t tropCourt = 1 << 0; // a lead, then no continuation
constexpr std::uint8_t tropLong = 1 << 1;  // ASCII, then a continuation
constexpr std::uint8_t surlong3 = 1 << 2;  // E0 80..9F
constexpr std::uint8_t tropGrand = 1 << 3; // beyond U+10FFFF
constexpr std::uint8_t substitut = 1 << 4; // ED A0..BF: a UTF-16 surrogate
constexpr std::uint8_t surlong2 = 1 << 5;  // C0 or C1
constexpr std::uint8_t tropGrand1000 = 1 << 6;
constexpr std::uint8_t surlong4 = 1 << 6; // F0 80..8F
// Two continuations in a row: an error unless the third or fourth byte of a sequence.
constexpr std::uint8_t deuxSuites = 1 << 7;
constexpr std::uint8_t retenue = tropCourt | tropLong | deuxSuites;

#define C(x) static_cast<char>(x)

__attribute__((target("ssse3"))) __m128i quartetHaut(__m128i v) {
    return _mm_and_si128(_mm_srli_epi16(v, 4), _mm_set1_epi8(0x0F));
}

__attribute__((target("ssse3"))) __m128i casParticuliers(__m128i bloc, __m128i prec1) {
    const __m128i premierHaut = _mm_shuffle_epi8(
        _mm_setr_epi8(C(tropLong), C(tropLong), C(tropLong), C(tropLong), C(tropLong), C(tropLong),
                      C(tropLong), C(tropLong), C(deuxSuites), C(deuxSuites), C(deuxSuites),
                      C(deuxSuites), C(tropCourt | surlong2), C(tropCourt),
                      C(tropCourt | surlong3 | substitut),
                      C(tropCourt | tropGrand | tropGrand1000 | surlong4)),
        quartetHaut(prec1));
    constexpr std::uint8_t grand = retenue | tropGrand | tropGrand1000;
    const __m128i premierBas = _mm_shuffle_epi8(
        _mm_setr_epi8(C(retenue | surlong3 | surlong2 | surlong4), C(retenue | surlong2),
                      C(retenue), C(retenue), C(retenue | tropGrand), C(grand), C(grand), C(grand),
                      C(grand), C(grand), C(grand), C(grand), C(grand), C(grand | substitut),
                      C(grand), C(grand)),
        _mm_and_si128(prec1, _mm_set1_epi8(0x0F)));
    constexpr std::uint8_t suite = tropLong | surlong2 | deuxSuites;
    const __m128i secondHaut = _mm_shuffle_epi8(
        _mm_setr_epi8(C(tropCourt), C(tropCourt), C(tropCourt), C(tropCourt), C(tropCourt),
                      C(tropCourt), C(tropCourt), C(tropCourt),
                      C(suite | surlong3 | tropGrand1000 | surlong4),
                      C(suite | surlong3 | tropGrand), C(suite | substitut | tropGrand),
                      C(suite | substitut | tropGrand), C(tropCourt), C(tropCourt), C(tropCourt),
                      C(tropCourt)),
        quartetHaut(bloc));
    return _mm_and_si128(_mm_and_si128(premierHaut, premierBas), secondHaut);
}

// The errors of `bloc` given the 16 bytes before it.
__attribute__((target("ssse3"))) __m128i erreursDuBloc(__m128i bloc, __m128i precedent) {
    const __m128i prec1 = _mm_alignr_epi8(bloc, precedent, 15);
    const __m128i prec2 = _mm_alignr_epi8(bloc, precedent, 14);
    const __m128i prec3 = _mm_alignr_epi8(bloc, precedent, 13);
    // Only a byte two after E0..FF or three after F0..FF keeps its high bit here.
    const __m128i troisiemeOuQuatrieme =
        _mm_or_si128(_mm_subs_epu8(prec2, _mm_set1_epi8(C(0xE0 - 0x80))),
                     _mm_subs_epu8(prec3, _mm_set1_epi8(C(0xF0 - 0x80))));
    const __m128i suitesAttendues = _mm_and_si128(troisiemeOuQuatrieme, _mm_set1_epi8(C(0x80)));
    return _mm_xor_si128(suitesAttendues, casParticuliers(bloc, prec1));
}

// Non-zero where the block ends inside a sequence that needs bytes of the next one.
__attribute__((target("ssse3"))) __m128i finIncomplete(__m128i bloc) {
    const __m128i maximums =
        _mm_setr_epi8(C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xFF),
                      C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xFF), C(0xEF), C(0xDF), C(0xBF));
    return _mm_subs_epu8(bloc, maximums);
}

#undef C

struct Validation {
    __m128i erreurs = _mm_setzero_si128();
    __m128i precedent = _mm_setzero_si128();
    __m128i incomplete = _mm_setzero_si128();
};

__attribute__((target("ssse3"))) void traiter(Validation& v, __m128i bloc) {
    if (_mm_movemask_epi8(bloc) == 0) {
        v.erreurs = _mm_or_si128(v.erreurs, v.incomplete);
        v.incomplete = _mm_setzero_si128();
    } else {
        v.erreurs = _mm_or_si128(v.erreurs, erreursDuBloc(bloc, v.precedent));
        v.incomplete = finIncomplete(bloc);
    }
    v.precedent = bloc;
}

__attribute__((target("ssse3"))) bool sansErreur(const Validation& v) {
    const __m128i erreurs = _mm_or_si128(v.erreurs, v.incomplete);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(erreurs, _mm_setzero_si128())) == 0xFFFF;
}

__attribute__((target("ssse3"))) __m128i charger(const std::uint8_t* s) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
}

__attribute__((target("ssse3"))) bool valideSsse3(std::string_view octets) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(octets.data());
    const std::size_t n = octets.size();
    if (n < 32) {
        // Zero padding reads as ASCII, which ends any sequence left open.
        alignas(16) std::uint8_t court[32] = {};
        std::memcpy(court, s, n);
        Validation v;
        traiter(v, charger(court));
        traiter(v, charger(court + 16));
        return sansErreur(v);
    }
    Validation v;
    std::size_t i = 0;
    // Text is mostly ASCII: 64 bytes are let through on one test.
    for (; i + 64 <= n; i += 64) {
        const __m128i a = charger(s + i), b = charger(s + i + 16), c = charger(s + i + 32),
                      d = charger(s + i + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) {
            v.erreurs = _mm_or_si128(v.erreurs, v.incomplete);
            v.incomplete = _mm_setzero_si128();
            v.precedent = d;
            continue;
        }
        traiter(v, a);
        traiter(v, b);
        traiter(v, c);
        traiter(v, d);
    }
    for (; i + 16 <= n; i += 16)
        traiter(v, charger(s + i));
    if (i < n) {
        // The last 16 bytes, read again in their own context: bytes already seen give the
        // same answer twice, and the end of the input is where it really is.
        Validation fin{v.erreurs, charger(s + n - 32), _mm_setzero_si128()};
        traiter(fin, charger(s + n - 16));
        return sansErreur(fin);
    }
    return sansErreur(v);
}

} // namespace

std::optional<bool> estUtf8ValideVectorise(std::string_view octets) {
    static const bool disponible = __builtin_cpu_supports("ssse3");
    if (!disponible)
        return std::nullopt;
    return valideSsse3(octets);
}

#else

std::optional<bool> estUtf8ValideVectorise(std::string_view) {
    return std::nullopt;
}

#endif

} // namespace causoir
