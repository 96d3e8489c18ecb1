/*
 * Checks that depuisStocke gives back exactly what versStocke wrote, and what it accepts
 * otherwise. The four members must be present as strings, in any order, and a breach gives nullopt
 * rather than a partly filled configuration.
 */
#include "model/ConfigServeur.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace causoir {
namespace {

// The outer spaces, quotes, backslash, newline and joined emoji must survive unchanged, so neither
// direction may trim or normalise.
const ConfigServeur configDelicate{
    " [::1]:47800/é ",
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "jeton \"cité\" \\ / \U0001F511\n",
    "T\u00e9l\u00e9phone d'\u00c9lo\u00efse \U0001F468\u200D\U0001F469\u200D\U0001F467",
};

TEST(ConfigServeur, forme_stockee_aller_retour) {
    const std::string stocke = versStocke(configDelicate);
    EXPECT_EQ(depuisStocke(stocke), configDelicate);

    const auto objet = boost::json::parse(stocke).as_object();
    EXPECT_EQ(objet.size(), 4u);
    // The token holds a real newline, which has to be stored in escaped form.
    EXPECT_EQ(stocke.find('\n'), std::string::npos);
    EXPECT_EQ(stocke.find("\\/"), std::string::npos);
}

TEST(ConfigServeur, membres_en_trop_ignores) {
    EXPECT_EQ(depuisStocke(R"({"nom":"n","jeton":"j","autre":3,"empreinte":"e","adresse":"a"})"),
              (ConfigServeur{"a", "e", "j", "n"}));
}

TEST(ConfigServeur, forme_invalide_donne_rien) {
    // The last two cases fail on a second value after the object and on byte 0xFF, which is not
    // valid UTF-8.
    const std::string cas[] = {
        "",
        "pas du JSON",
        "[]",
        R"("texte")",
        R"({"adresse":"a","empreinte":"e","jeton":"j"})",
        R"({"adresse":"a","empreinte":"e","jeton":12,"nom":"n"})",
        R"({"adresse":"a","empreinte":"e","jeton":"j","nom":null})",
        R"({"adresse":"a","empreinte":["e"],"jeton":"j","nom":"n"})",
        R"({"adresse":"a","empreinte":"e","jeton":"j","nom":"n"} {})",
        "{\"adresse\":\"a\xff\",\"empreinte\":\"e\",\"jeton\":\"j\",\"nom\":\"n\"}",
    };
    for (const auto& stocke : cas)
        EXPECT_EQ(depuisStocke(stocke), std::nullopt) << stocke;
}

} // namespace
} // namespace causoir
