/*
 * Feeds LecteurTrames a byte stream in pieces and checks the newline-separated frames it returns,
 * then checks the UTF-8 validation and repair applied to their text. Callers add bytes with
 * ajouter and draw frames with trameSuivante until it returns nothing; an unfinished frame stays
 * counted in enAttente.
 */
#include "link/LecteurTrames.hpp"

#include "link/Utf8.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

// Empties the reader of complete frames, copying each one into its own string before asking for
// the next.
std::vector<std::string> toutesLesTrames(LecteurTrames& lecteur) {
    std::vector<std::string> trames;
    while (auto trame = lecteur.trameSuivante())
        trames.emplace_back(*trame);
    return trames;
}

TEST(LecteurTrames, DecoupeLeFluxQuelsQueSoientLesMorceaux) {
    // Two newlines in a row give an empty frame, the carriage return stays in its frame, and the
    // last ten bytes, which have no newline, remain pending.
    const std::string flux = "{\"a\":1}\n\n{\"b\":\"\xC3\xA9\"}\r\n{\"c\":3}\n{\"partiel\"";
    const std::vector<std::string> attendues{"{\"a\":1}", "", "{\"b\":\"\xC3\xA9\"}\r",
                                             "{\"c\":3}"};
    // The stream is 39 bytes long, so size 64 delivers it in one piece, while size 1 also splits
    // the two bytes of "é".
    for (std::size_t taille : {1u, 2u, 3u, 7u, 64u}) {
        LecteurTrames lecteur;
        std::vector<std::string> trames;
        // Empty chunks, a fresh reader's first one included, change nothing.
        lecteur.ajouter({});
        EXPECT_FALSE(lecteur.trameSuivante());
        for (std::size_t i = 0; i < flux.size(); i += taille) {
            lecteur.ajouter(std::string_view(flux).substr(i, taille));
            lecteur.ajouter({});
            for (auto& t : toutesLesTrames(lecteur))
                trames.push_back(std::move(t));
        }
        EXPECT_EQ(trames, attendues) << "morceaux de " << taille;
        EXPECT_EQ(lecteur.enAttente(), std::string_view("{\"partiel\"").size());
    }
}

TEST(LecteurTrames, RendLaMemoireApresUneGrandeTrame) {
    LecteurTrames lecteur;
    const std::string grande(8 << 20, 'x');
    lecteur.ajouter(grande);
    // The newline ending the 8 MiB frame comes only with this second piece, which also holds a
    // small frame; both must come out, and later input must still be read correctly.
    lecteur.ajouter("\n{}\n");
    EXPECT_EQ(lecteur.trameSuivante()->size(), grande.size());
    EXPECT_EQ(*lecteur.trameSuivante(), "{}");
    lecteur.ajouter("{\"x\":1}\n");
    EXPECT_EQ(*lecteur.trameSuivante(), "{\"x\":1}");
    EXPECT_EQ(lecteur.enAttente(), 0u);
}

TEST(Utf8, RemplaceChaqueSousPartieMalFormee) {
    // A lead byte with a valid but unfinished continuation counts as one fault, so E2 82 gives one
    // U+FFFD. F4 90 would exceed U+10FFFF, so 90 cannot follow F4 and each of the four bytes is
    // replaced.
    const std::vector<std::pair<std::string, std::string>> cas{
        {"abc", "abc"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xE2\x82"
         "x",
         "\xEF\xBF\xBD"
         "x"},                                    // truncated sequence: one replacement
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // overlong: each byte
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"12345678\x80", "12345678\xEF\xBF\xBD"},
    };
    for (const auto& [octets, attendu] : cas) {
        // Text is valid exactly when its repair equals the input, so the table needs no separate
        // column for validity.
        EXPECT_EQ(estUtf8Valide(octets), octets == attendu);
        EXPECT_EQ(reparerUtf8(octets), attendu);
    }
    LecteurTrames lecteur;
    // The reader repairs the frames it hands out, so the stray FF comes back as U+FFFD.
    lecteur.ajouter("{\"t\":\"\xFF\"}\n");
    EXPECT_EQ(*lecteur.trameSuivante(), "{\"t\":\"\xEF\xBF\xBD\"}");
}

} // namespace
} // namespace causoir
