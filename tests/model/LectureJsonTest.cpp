/*
 * Pins down the lenient readers that pull typed values out of a JSON object, and enJSON, which
 * writes one back. In these cases an absent key or an unfit type gives an empty string, zero,
 * false or an empty list, so callers get no error to handle. Most tests are tables: avecV wraps a
 * JSON fragment under "v", and the reader's result is compared with the expected value.
 */
#include "model/LectureJson.hpp"

#include "model/ObjetJson.hpp"

#include <boost/json/parse.hpp>
#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace causoir {
namespace {

constexpr auto plusGrand = std::numeric_limits<std::int64_t>::max();
constexpr auto plusPetit = std::numeric_limits<std::int64_t>::min();

// The value of "v" in {"v": <json>}.
boost::json::object avecV(const std::string& json) {
    // The value goes in as text, so the parser itself picks the signed, unsigned or floating kind
    // of each number, as it would for a real message.
    return objetJson(R"({"v":)" + json + "}");
}

TEST(LectureJson, Chaine) {
    // 1.9e12 is parsed as a double yet must come out without an exponent, and 18446744073709551615
    // (2^64 - 1) fits only the unsigned kind. Booleans give "1" and "0"; null, arrays and objects
    // give an empty string.
    const std::vector<std::pair<std::string, std::string>> cas{
        {R"("texte")", "texte"},
        {R"("a/b é")", "a/b é"},
        {"true", "1"},
        {"false", "0"},
        {"null", ""},
        {"42", "42"},
        {"-3", "-3"},
        {"12.5", "12.5"},
        {"-0.1", "-0.1"},
        {"1.9e12", "1900000000000"},
        {"18446744073709551615", "18446744073709551615"},
        {"[1]", ""},
        {R"({"a":1})", ""},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(chaine(avecV(json), "v"), attendu) << json;
    EXPECT_EQ(chaine(avecV("1"), "absente"), "");
}

TEST(LectureJson, ChaineDUnNombreFractionnaireSeRelitALIdentique) {
    // The exact spelling is left open here; what counts is that reading the text back gives the
    // same double, even for 1/3, which has no finite decimal form.
    for (const double nombre : {0.1, 12.5, 1.0 / 3.0, 6.02214076e23, -2.5e-300, 1.5e300}) {
        const auto texte = chaine(boost::json::object{{"v", nombre}}, "v");
        double relu = 0;
        // from_chars stops at the first character it cannot use, so fin must also be at the end to
        // prove that the whole text is one number.
        const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), relu);
        EXPECT_TRUE(erreur == std::errc{} && fin == texte.data() + texte.size()) << texte;
        EXPECT_EQ(relu, nombre) << texte;
    }
}

TEST(LectureJson, Entier) {
    // Numbers lose their fraction toward zero: -12.9 gives -12. Strings must be a whole integer
    // with at most one sign, so "1.5" gives 0. Text beyond the 64-bit range also gives 0, whereas
    // the same digits as a JSON number are clamped, as the next test shows.
    const std::vector<std::pair<std::string, std::int64_t>> cas{
        {"42", 42},
        {"true", 1},
        {"false", 0},
        {"12.9", 12},
        {"-12.9", -12},
        {"1.9e12", 1900000000000},
        {R"("42")", 42},
        {R"("+7")", 7},
        {R"("-7")", -7},
        {R"("4x")", 0},
        {R"(" 4")", 0},
        {R"("")", 0},
        {R"("+")", 0},
        {R"("-")", 0},
        {R"("+-5")", 0},
        {R"("--5")", 0},
        {R"("1.5")", 0},
        {R"("9223372036854775807")", plusGrand},
        {R"("-9223372036854775808")", plusPetit},
        {R"("9223372036854775808")", 0},
        {"null", 0},
        {"[1]", 0},
        {R"({"v":1})", 0},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(entier(avecV(json), "v"), attendu) << json;
    EXPECT_EQ(entier(avecV("5"), "absente"), 0);
}

// A naive cast of these to a 64-bit integer is undefined behaviour.
TEST(LectureJson, LesNombresHorsDesBornesSaturent) {
    // 9.2233720368547758e18 rounds to exactly 2^63, one more than the largest value, so a bounds
    // check that lets equality through would overflow. On the negative side, -2^63 is itself the
    // smallest value.
    const std::vector<std::pair<std::string, std::int64_t>> cas{
        {"1e300", plusGrand},
        {"-1e300", plusPetit},
        {"1e999", plusGrand},
        {"-1e999", plusPetit},
        {"18000000000000000000", plusGrand},
        {"18446744073709551615", plusGrand},
        {"9223372036854775808", plusGrand},
        {"9223372036854775807", plusGrand},
        {"-9223372036854775808", plusPetit},
        {"9.2233720368547758e18", plusGrand},
        {"-9.2233720368547758e18", plusPetit},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(entier(avecV(json), "v"), attendu) << json;
    // JSON has no spelling for NaN, so the value is built directly.
    EXPECT_EQ(nombreDe(boost::json::value(std::numeric_limits<double>::quiet_NaN())), 0);
}

TEST(LectureJson, Chaines) {
    // Elements that are not strings are skipped rather than converted: 1 does not become "1",
    // although chaine would do that for a single value.
    EXPECT_EQ(chaines(avecV(R"(["a", 1, "b", null, ["c"], true])"), "v"),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(chaines(avecV(R"("a")"), "v").empty());
    EXPECT_TRUE(chaines(avecV("[]"), "v").empty());
    EXPECT_TRUE(chaines(avecV("[]"), "absente").empty());
}

TEST(LectureJson, Booleen) {
    // Strings are false whatever they say, even "1", which entier reads as 1.
    const std::vector<std::pair<std::string, bool>> cas{
        {"true", true},        {"false", false},
        {"1", true},           {"0", false},
        {"-2", true},          {"0.5", true},
        {"0.0", false},        {"-0.0", false},
        {R"("true")", false},  {R"("1")", false},
        {"null", false},       {"[1]", false},
        {R"({"a":1})", false}, {"18446744073709551615", true},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(booleen(avecV(json), "v"), attendu) << json;
    EXPECT_FALSE(booleen(avecV("1"), "absente"));
}

TEST(LectureJson, ErreurServeur) {
    // The presence of "erreur" decides whether there is an error, so null still gives one with an
    // empty text, and "texte" alone gives none. When both are there, a non-empty "texte" wins.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cas{
        {R"({"erreur":"x","texte":""})", "x"}, {R"({"erreur":"x","texte":"y"})", "y"},
        {R"({"texte":"y"})", std::nullopt},    {R"({"erreur":null})", ""},
        {R"({"erreur":3,"texte":null})", "3"}, {R"({"ok":true})", std::nullopt},
    };
    for (const auto& [json, attendu] : cas)
        EXPECT_EQ(erreurServeur(objetJson(json)), attendu) << json;
}

TEST(LectureJson, EnJsonEstCompactSurUneLigne) {
    const auto objet = objetJson(R"({"a" : "x/y\ny é", "b" : [1, 2.5, true, null]})");
    // The newline inside the string stays escaped, which keeps the output on one line; a double
    // takes the serializer's exponent form, 2.5E0.
    EXPECT_EQ(enJSON(objet), R"({"a":"x/y\ny é","b":[1,2.5E0,true,null]})");
    EXPECT_EQ(enJSON({}), "{}");
}

// The serializer would write Infinity or NaN, which the server cannot read.
TEST(LectureJson, EnJsonDUnNombreNonRepresentableDonneUnObjetVide) {
    constexpr double infini = std::numeric_limits<double>::infinity();
    // One such number discards the whole object, including the valid "a", and it is found at depth
    // too.
    EXPECT_EQ(enJSON({{"a", 1}, {"b", infini}}), "{}");
    EXPECT_EQ(
        enJSON({{"a", {{"b", boost::json::array{1, std::numeric_limits<double>::quiet_NaN()}}}}}),
        "{}");
    // 1e999 is too large for a double and is parsed as infinity, so an object that was read can
    // still be impossible to write.
    EXPECT_EQ(enJSON(avecV("1e999")), "{}");
}

} // namespace
} // namespace causoir
