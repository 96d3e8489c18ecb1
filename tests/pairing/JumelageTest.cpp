/*
 * Covers the pure steps of pairing: cleaning the typed code, deriving and displaying the
 * verification code, signing, building the two proofs, trimming the device name and drawing a
 * nonce. Most are tables of input and expected text, since both ends must compute the same
 * strings. Text is handled by perceived character rather than by byte, which is why many inputs
 * use accents, emoji or invalid UTF-8.
 */
#include "pairing/Jumelage.hpp"

#include "localization/Traduction.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <regex>

namespace causoir {
namespace {

using namespace std::string_literals;

std::string repeter(std::string_view motif, int fois) {
    std::string texte;
    for (int i = 0; i < fois; ++i)
        texte += motif;
    return texte;
}

TEST(NormaliserCode, garde_les_six_chiffres_ascii) {
    // In the accented case the 1 goes away together with its accent, and 9, 2, 3, 4, 5, 6 remain.
    // The 0xFF literal is split because a \x escape would otherwise swallow the digits after it.
    const std::pair<std::string, std::string> cas[] = {
        {"123456", "123456"},           {"123 456", "123456"},    {"12-34-56", "123456"},
        {" \t0 1 2\n3 4 5 ", "012345"}, {"12\r\n3456", "123456"}, {"code: 98a76b54", "987654"},
        {"91\u030123456", "923456"},    // a digit carrying an accent is not a digit
        {"12\xff"s + "3456", "123456"}, // ill-formed UTF-8 is one more non-digit
    };
    for (const auto& [saisie, attendu] : cas) {
        const auto code = Jumelage::normaliserCode(saisie);
        ASSERT_TRUE(code) << saisie;
        EXPECT_EQ(*code, attendu) << saisie;
    }
}

TEST(NormaliserCode, refuse_tout_autre_nombre_de_chiffres_ascii) {
    // Digits of other scripts are not converted, so 12345 followed by a full-width 6 counts as
    // five. A code of the wrong length is refused, neither padded nor cut.
    const std::string cas[] = {
        "",
        "12345",
        "1234567",
        "12 345",
        "\uff11\uff12\uff13\uff14\uff15\uff16", // full-width digits
        "\u0661\u0662\u0663\u0664\u0665\u0666", // Arabic-Indic digits
        "12345\uff16",
        "1\u03012345", // five digits left once the accented one is dropped
    };
    // Built through traduire so that it matches in whatever language the tests run.
    const ErreurLien attendue{traduire("le code de jumelage a 6 chiffres")};
    for (const auto& saisie : cas) {
        const auto code = Jumelage::normaliserCode(saisie);
        ASSERT_FALSE(code) << saisie;
        EXPECT_EQ(code.erreur(), attendue) << saisie;
    }
}

// Expected values computed independently (Python's hashlib, openssl dgst).
TEST(CodeDeVerification, six_chiffres_zeros_de_tete_compris) {
    // The code stays the same and only the fingerprint changes. 000571 shows that the result has
    // to be text: as a number it would lose its zeros.
    const std::pair<std::string, std::string> cas[] = {
        {"9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08", "851083"},
        {"285b71922aaa01d870483d3b4f59e4a61c2057e1476854a810f387a1d2317806", "000571"},
        {"34be1021b378c5701b4dd1430970982e0dbe72b3b340018d7a9b65939881ed7b", "042126"},
    };
    for (const auto& [empreinte, attendu] : cas)
        EXPECT_EQ(Jumelage::codeDeVerification("123456", empreinte), attendu) << empreinte;
}

TEST(CodeAffiche, trois_caracteres_une_espace_trois_caracteres) {
    // The space is added only for exactly six characters, counted as characters and not bytes: the
    // last case takes eight bytes in UTF-8 but is still split after the third character.
    const std::pair<std::string, std::string> cas[] = {
        {"042126", "042 126"},
        {"12345", "12345"},
        {"1234567", "1234567"},
        {"", ""},
        {"\u00e9t\u00e912", "\u00e9t\u00e912"},
        {"\u00e9t\u00e9123", "\u00e9t\u00e9 123"},
    };
    for (const auto& [code, affiche] : cas)
        EXPECT_EQ(Jumelage::codeAffiche(code), affiche) << code;
}

TEST(Signer, hmac_du_code_en_hexadecimal_minuscule) {
    // openssl dgst -sha256 -hmac 123456
    EXPECT_EQ(Jumelage::signer("123456", "causoir"),
              "dee07fd4c2a537459c8fcf792129754598d12c31d6d6275811518a4e600c48c0");
}

TEST(Preuves, lient_etiquette_empreinte_et_nonces) {
    // Both proofs use the same four inputs, server nonce before client nonce, and still differ, so
    // a client proof cannot pass for a server proof.
    const std::string empreinte =
        "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
    EXPECT_EQ(
        Jumelage::preuveClient("123456", empreinte, "bm9uY2Ugc2VydmV1cg==", "bm9uY2UgY2xpZW50"),
        "2e58673aaaeb194ebe2243029d4f9f0988448cf75aff5b4877c348b43c74868a");
    EXPECT_EQ(
        Jumelage::preuveServeur("123456", empreinte, "bm9uY2Ugc2VydmV1cg==", "bm9uY2UgY2xpZW50"),
        "c5f4efe28a1d1128b83c07a53bd5466d46931b340050c0e70a4bf5a80cebf89f");
}

TEST(NomAppareil, rogne_puis_coupe_a_soixante_caracteres_percus) {
    // Three emoji and two zero-width joiners: five code points that are seen as one character.
    const std::string famille = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // Trimming comes before cutting: with a no-break space ahead of 60 x, cutting first would keep
    // only 59 of them. The name is not trimmed again afterwards, so 59 a followed by " b" ends in
    // a space. An accented e, a flag and the family each count as one and are not split.
    const std::pair<std::string, std::string> cas[] = {
        {"  T\u00e9l\u00e9phone de Zo\u00e9 \r\n", "T\u00e9l\u00e9phone de Zo\u00e9"},
        {"\u3000\u00a0\u2028nom\u2029\u0085\t", "nom"},
        {"a  b", "a  b"},
        {"   \n\t ", ""},
        {"", ""},
        {repeter("a", 80), repeter("a", 60)},
        {"\u00a0"s.append(repeter("x", 60)).append("\n"), repeter("x", 60)},
        {repeter("e\u0301", 61), repeter("e\u0301", 60)},
        {repeter("\U0001F1EB\U0001F1F7", 70), repeter("\U0001F1EB\U0001F1F7", 60)},
        {repeter(famille, 61), repeter(famille, 60)},
        {repeter("a", 59) + " b", repeter("a", 59) + " "},
    };
    for (const auto& [saisi, attendu] : cas)
        EXPECT_EQ(Jumelage::nomAppareil(saisi), attendu) << saisi;
}

TEST(NonceClient, trente_deux_octets_frais_en_base64) {
    const auto premier = Jumelage::nonceClient();
    const auto second = Jumelage::nonceClient();
    ASSERT_TRUE(premier);
    ASSERT_TRUE(second);
    EXPECT_NE(*premier, *second);
    // 32 bytes are ten groups of three plus two bytes, which gives 40 + 3 characters and one "=".
    EXPECT_TRUE(std::regex_match(*premier, std::regex("[A-Za-z0-9+/]{43}=")));
    // EVP_DecodeBlock writes three bytes for every four characters, padding included, so the 44
    // characters need 33 bytes of room, not 32.
    unsigned char octets[48];
    EXPECT_EQ(EVP_DecodeBlock(octets, reinterpret_cast<const unsigned char*>(premier->data()),
                              int(premier->size())),
              33); // 32 bytes and the padding's zero
}

} // namespace
} // namespace causoir
