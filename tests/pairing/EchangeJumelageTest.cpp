/*
 * Checks how lireReponseJumelage turns the server's pairing reply into a ConfigServeur or an
 * ErreurLien. All cases share one exchange, whose code, fingerprint and nonces determine the only
 * proof that is accepted. An "erreur" member is reported first, then a missing or empty part, and
 * only then a wrong proof.
 */
#include "pairing/EchangeJumelage.hpp"

#include "localization/LangueTemporaire.hpp"
#include "model/LectureJson.hpp"
#include "model/ObjetJson.hpp"
#include "pairing/Jumelage.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

using Jumelage::EchangeJumelage;

const EchangeJumelage echange{"serveur.maison:47800", "123456",   std::string(64, 'f'),
                              "nonce-du-serveur",     "bm9uY2U=", "Tablette"};

// Computed from the fields of echange, so the proof stays right when the fixture changes.
std::string preuveJuste() {
    return Jumelage::preuveServeur(echange.code, echange.empreinte, echange.nonceServeur,
                                   echange.nonceClient);
}

std::string enMajuscules(std::string texte) {
    for (char& c : texte)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return texte;
}

// A success reply with the given proof and, when given, the server's name for the device.
std::string accord(const std::string& preuve, const std::string& nom = "absent") {
    boost::json::object jumele{{"jeton", "j"}, {"preuve", preuve}};
    // "absent" leaves the member out, which keeps an empty name available as a case of its own.
    if (nom != "absent")
        jumele["nom"] = nom;
    return enJSON({{"jumele", jumele}, {"autre", 1}});
}

TEST(LireReponseJumelage, accorde_la_configuration_et_garde_le_nom_du_serveur_s_il_en_donne_un) {
    LangueTemporaire francais{"fr"};
    // A missing or empty name falls back to the one in the exchange, and the hexadecimal proof is
    // accepted in upper case too.
    const std::pair<std::string, std::string> cas[] = {
        {accord(preuveJuste()), "Tablette"},
        {accord(preuveJuste(), ""), "Tablette"},
        {accord(preuveJuste(), "Tablette de Léa"), "Tablette de Léa"},
        {accord(enMajuscules(preuveJuste())), "Tablette"},
    };
    for (const auto& [reponse, nom] : cas) {
        const auto config = Jumelage::lireReponseJumelage(objetJson(reponse), echange);
        ASSERT_TRUE(config) << reponse << ": " << config.erreur().texte;
        EXPECT_EQ(*config, (ConfigServeur{echange.adresse, echange.empreinte, "j", nom}));
    }
}

TEST(LireReponseJumelage, refus_reponse_incomplete_ou_preuve_fausse) {
    // Errors are compared by their translated text, so the language has to be fixed.
    LangueTemporaire anglais{"en"};
    const ErreurLien inattendue{"unexpected answer from the server"};
    const ErreurLien nonProuve{"the server did not prove it knew the code"};
    auto tronquee = preuveJuste();
    tronquee.pop_back();
    // insert(1, ...) puts "erreur" just after the opening brace, showing that an error wins over a
    // valid pairing. A known French message from "erreur" is translated, while "texte" is passed
    // on as written. An empty token is refused even with the right proof, and a proof one digit
    // short or long does not match.
    const std::pair<std::string, ErreurLien> cas[] = {
        {R"({"erreur": "code"})", {"code", false, true}},
        {R"({"erreur": "code de jumelage invalide ou expiré"})",
         {"invalid or expired pairing code", false, true}},
        {R"({"erreur": "x", "texte": "trop d'essais"})", {"trop d'essais", false, true}},
        {R"({"erreur": null})", {"", false, true}},
        {accord(preuveJuste()).insert(1, R"("erreur": "code",)"), {"code", false, true}},
        {R"({"jumele": {}})", inattendue},
        {R"({"jumele": "jeton"})", inattendue},
        {R"({})", inattendue},
        {enJSON({{"jumele", {{"jeton", ""}, {"preuve", preuveJuste()}}}}), inattendue},
        {accord(std::string(64, '0')), nonProuve},
        {accord(tronquee), nonProuve},
        {accord(preuveJuste() + "0"), nonProuve},
        {accord(""), nonProuve},
    };
    for (const auto& [reponse, erreur] : cas) {
        const auto config = Jumelage::lireReponseJumelage(objetJson(reponse), echange);
        ASSERT_FALSE(config) << reponse;
        EXPECT_EQ(config.erreur(), erreur) << reponse;
    }
}

} // namespace
} // namespace causoir
