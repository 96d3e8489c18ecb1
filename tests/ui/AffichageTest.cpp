#include "ui/formats/CouleurHex.hpp"
#include "ui/formats/Initiales.hpp"
#include "ui/formats/Version.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace causoir {
namespace {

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

TEST(Version, PartiesManquantesEnPointDInterrogation) {
    EXPECT_EQ(texteVersion("1.0", "7"), "1.0 alpha (7)");
    EXPECT_EQ(texteVersion("1.0", ""), "1.0 alpha (?)");
    EXPECT_EQ(texteVersion("", ""), "? alpha (?)");
}

} // namespace
} // namespace causoir
