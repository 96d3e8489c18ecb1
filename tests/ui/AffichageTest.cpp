/*
 * Checks, by tables of inputs and expected results, how small text formats turn raw strings into
 * display values. The functions are called directly, without an app or a window. A failing table
 * row prints its input and the later rows still run, since EXPECT_EQ does not stop the test.
 */
#include "ui/formats/CouleurHex.hpp"
#include "ui/formats/Initiales.hpp"
#include "ui/formats/Typographie.hpp"
#include "ui/formats/Version.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace causoir {
namespace {

// Length alone does not decide: "+1e90f" and " 1e90f" have six characters, and a lenient number
// parser would accept the sign or the space.
TEST(CouleurHex, SixChiffresApresAuPlusUnDiese) {
    const CouleurRgb bleu{0x1E, 0x90, 0xFF};
    const std::vector<std::pair<std::string, std::optional<CouleurRgb>>> cas{
        {"#1e90ff", bleu},          {"1E90FF", bleu},         {"#000000", CouleurRgb{0, 0, 0}},
        {"##1e90ff", std::nullopt}, {"#1e90f", std::nullopt}, {"1e90fff", std::nullopt},
        {"", std::nullopt},         {"#", std::nullopt},      {"azerty", std::nullopt},
        {"+1e90f", std::nullopt},   {" 1e90f", std::nullopt}, {"1e90f\xC3\xA9", std::nullopt},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(couleurHex(texte), attendu) << texte;
}

// Only a word's first character counts: "42 Club" skips "42" and gives "C", while "#famille @amis"
// gives nothing. A hyphen starts no new word, and a combining accent stays with its letter.
TEST(Initiales, PremieresLettresDesDeuxPremiersMots) {
    const std::vector<std::pair<std::string, std::string>> cas{
        {"léa roy", "LR"},
        {"Jean-Paul Roy Junior", "JR"},
        {"42 Club", "C"},
        {"élodie", "\u00C9"},
        {"e\u0301lodie", "E\u0301"},
        {"   ", ""},
        {"", ""},
        {"\U0001F600", ""},
        {"\U0001F600 Zoé", "Z"},
        {"anne\nmarie\tclaire", "AM"},
        {"\u00A0\u2003ōta\u3000ken", "\u014CK"},
        {"#famille @amis", ""},
        {"straße", "S"},
        {"\xFF\xFE abc", "A"},
    };
    for (const auto& [nom, attendu] : cas)
        EXPECT_EQ(initiales(nom), attendu) << nom;
}

// An existing space is replaced, none is added: "Why?" stays as it is, and in "a  ?" only the
// space touching the sign changes.
TEST(Typographie, EspaceFineInsecableAvantLesSignesHauts) {
    const std::vector<std::pair<std::string, std::string>> cas{
        {"Tu viens ?", "Tu viens\u202F?"},
        {"Super !", "Super\u202F!"},
        {"Moi : ok", "Moi\u202F: ok"},
        {"un ; deux", "un\u202F; deux"},
        {"déjà\u00A0?", "déjà\u202F?"},
        {"Quoi ?!", "Quoi\u202F?!"},
        {"a  ?", "a \u202F?"},
        {" ?", "\u202F?"},
        {"Why?", "Why?"},
        {"https://causoir.local:47800", "https://causoir.local:47800"},
        {"fin ", "fin "},
        {"fin\u00A0", "fin\u00A0"},
        {"", ""},
        {"\xFF ?\xC3", "\xFF\u202F?\xC3"},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(typographier(texte), attendu) << texte;
}

TEST(Version, PartiesManquantesEnPointDInterrogation) {
    EXPECT_EQ(texteVersion("1.0", "7"), "1.0 alpha (7)");
    EXPECT_EQ(texteVersion("1.0", ""), "1.0 alpha (?)");
    EXPECT_EQ(texteVersion("", ""), "? alpha (?)");
}

} // namespace
} // namespace causoir
