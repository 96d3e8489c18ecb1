#include "model/AnalyseJson.hpp"

#include "model/LectureJson.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace causoir {
namespace {

constexpr std::string_view ffd = "\xEF\xBF\xBD";

// A failed parse gives a marker that matches no expected value, so a refusal shows up as a failed
// comparison.
std::string texteDe(std::string_view json) {
    std::string texte = R"({"t":")";
    texte.append(json).append(R"("})");
    const auto objet = analyserObjet(texte);
    return objet ? chaine(*objet, "t") : "<refusé>";
}

TEST(AnalyseJson, UnSurrogatIsoleDevientUnCaractereDeRemplacement) {
    const std::vector<std::pair<std::string, std::string>> cas{
        {R"(coupe \ud83d)", "coupe \xEF\xBF\xBD"},
        {R"(\uD83D)", "\xEF\xBF\xBD"},
        {R"(\ud83d\u0041)", "\xEF\xBF\xBD"
                            "A"},
        {R"(\udc00 fin)", "\xEF\xBF\xBD fin"},
        {R"(\ude00\ud83d)", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {R"(\ud83d\ud83d\ude00)", "\xEF\xBF\xBD😀"},
        {R"(\ud83d\ude00 \u00e9)", "😀 é"},
        {R"(\\ud83d)", R"(\ud83d)"},
        {R"(\\\ud83d)", "\\\xEF\xBF\xBD"},
        {R"(\"\ud83d\")", "\"\xEF\xBF\xBD\""},
        {R"(\ud83d\n)", "\xEF\xBF\xBD\n"},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(texteDe(json), attendu) << json;
}

TEST(AnalyseJson, UnSurrogatNeRendPasValableCeQuiNeLEstPas) {
    for (const std::string_view texte : {R"({"t":"\ud83d")", R"(["\ud83d"])", R"({"t":\ud83d})",
                                         R"({"t":"\ud83"})", "", R"({"t":"\u12"})", "[1,2]"})
        EXPECT_FALSE(analyserObjet(texte)) << texte;
    // Keys are repaired like values.
    const auto plusieurs = analyserObjet(R"({"a":"\ud83d","b":["x\udfff"],"\udbff":1})");
    ASSERT_TRUE(plusieurs);
    EXPECT_EQ(chaine(*plusieurs, "a"), ffd);
    EXPECT_EQ(chaines(*plusieurs, "b"), std::vector<std::string>{"x\xEF\xBF\xBD"});
    EXPECT_EQ(entier(*plusieurs, std::string(ffd)), 1);
}

} // namespace
} // namespace causoir
