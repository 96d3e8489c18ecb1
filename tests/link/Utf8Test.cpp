/*
 * Compares the UTF-8 validators with ICU, taken as the reference, on short sequences placed where
 * the rules or the block boundaries change. comparerPartout surrounds each sequence with several
 * prefixes and suffixes and puts the same bytes to the reference and to both validators. A last
 * test calls the vector path directly on a long text with a single fault.
 */
#include "link/Utf8.hpp"

#include "link/Utf8Vectorise.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <unicode/utf8.h>
#include <vector>

namespace causoir {
namespace {

// U8_NEXT advances i past each sequence and gives a negative c for an ill-formed one. An empty
// input is valid.
bool valideSelonIcu(std::string_view octets) {
    const auto n = static_cast<int32_t>(octets.size());
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(octets.data(), i, n, c);
        if (c < 0)
            return false;
    }
    return true;
}

// The bytes where the rules change: ASCII, each continuation range's bounds, leads.
constexpr std::array<unsigned char, 16> bornes{0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                               0xBF, 0xC0, 0xC2, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};

// Each candidate sequence is placed across the vector path's 16-byte boundaries, after ASCII
// and after accented text, followed by ASCII or ending the input.
void comparerPartout(const std::string& sequence) {
    // Twelve to fifteen letters slide the sequence over byte 16: after fifteen, its first byte is
    // at index 15 and its second at 16. The prefixes of 59 to 63 letters do the same around byte
    // 64.
    static const std::vector<std::string> avants{
        "",
        "abcdefghijkl",
        "abcdefghijklm",
        "abcdefghijklmn",
        "abcdefghijklmno",
        "\xC3\xA9t\xC3\xA9 \xC3\xA0 Qu\xC3\xA9"
        "bec",
        std::string(61, 'a'),
        std::string(63, 'a'),
        std::string(59, 'a') + "\xC3\xA9",
    };
    for (const auto& avant : avants) {
        for (const std::string_view apres : {"", "z", "0123456789abcdefghij"}) {
            const std::string octets = avant + sequence + std::string(apres);
            const bool attendu = valideSelonIcu(octets);
            // A failed ASSERT leaves only this function, so the caller's loops go on with the next
            // sequence.
            ASSERT_EQ(estUtf8Valide(octets), attendu) << testing::PrintToString(octets);
            // Called by name as well, so this version is checked whichever path the call above
            // takes.
            ASSERT_EQ(estUtf8ValideParSequence(octets), attendu) << testing::PrintToString(octets);
        }
    }
}

TEST(Utf8, RepondCommeIcuPourToutesLesSequencesAuxFrontieres) {
    // All 65,536 pairs are tried, each in 27 settings: nine prefixes times three suffixes. The
    // braces build the string from a list of characters, so a zero byte counts as content.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            comparerPartout({static_cast<char>(a), static_cast<char>(b)});
    // Trying all values of three or four bytes would take far too long, so the bytes after the
    // lead come only from bornes. Fourth bytes are added only for leads from F0 up.
    for (int a = 0xC0; a < 256; ++a)
        for (const auto b : bornes)
            for (const auto c : bornes) {
                comparerPartout({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
                if (a >= 0xF0)
                    for (const auto d : bornes)
                        comparerPartout({static_cast<char>(a), static_cast<char>(b),
                                         static_cast<char>(c), static_cast<char>(d)});
            }
}

TEST(Utf8, LeCheminVectorielVoitLesErreursLoinDansLeTexte) {
    std::string texte;
    while (texte.size() < 4096)
        texte += "Déjà l'été à Montréal 🌞 — ça s'en vient! ";
    // An empty result means the processor has no vector path, which is different from a false
    // answer, so the test is skipped.
    if (!estUtf8ValideVectorise(texte))
        GTEST_SKIP() << "no vector path on this processor";
    EXPECT_TRUE(*estUtf8ValideVectorise(texte));
    // The byte FF never occurs in valid UTF-8, so overwriting any position, even the final space,
    // must make the text invalid.
    for (const std::size_t position : {std::size_t{0}, std::size_t{1000}, texte.size() - 1}) {
        std::string abime = texte;
        abime[position] = static_cast<char>(0xFF);
        EXPECT_FALSE(*estUtf8ValideVectorise(abime)) << position;
    }
    EXPECT_FALSE(*estUtf8ValideVectorise(texte + "\xF0\x9F\x8C")); // cut inside an emoji
    // A sequence left open at the end of 64 bytes, then 64 bytes of ASCII.
    EXPECT_FALSE(*estUtf8ValideVectorise(std::string(63, 'a') + "\xC3" + std::string(64, 'b')));
}

} // namespace
} // namespace causoir
