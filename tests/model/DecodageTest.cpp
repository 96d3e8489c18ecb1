/*
 * Checks how lireConv and lireMsg fill Conv and Msg records from a JSON object. Decoding is
 * lenient: a missing key or an unfit type leaves a default value instead of raising an error, and
 * keys without a field are ignored. For a known system kind, the text of the message is replaced
 * by a phrase in the current language, which the tests set with LangueTemporaire.
 */
#include "model/Decodage.hpp"

#include "localization/LangueTemporaire.hpp"
#include "model/ObjetJson.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(Decodage, UnObjetVideDonneDesValeursParDefaut) {
    EXPECT_EQ(lireConv({}), Conv{});
    EXPECT_EQ(lireMsg({}), Msg{});
}

TEST(Decodage, LireConvLitChaqueCleAvecSaRegle) {
    // Flags accept booleans and numbers, where nonzero means true, so 0.5 sets group; the string
    // "true", null and an array all count as false. Numbers and text convert both ways: id 42
    // becomes "42" and mentions "7" becomes 7.
    const auto conv = lireConv(objetJson(R"({
        "id": 42, "name": "Ana", "preview": "salut", "from_me": 1, "time": "1700000000000",
        "unread": true, "group": 0.5, "color": "#aabbcc", "read_only": "true", "archived": null,
        "large": [1], "mentions": "7", "svc": "signal"})"));
    const Conv attendu{.id = "42",
                       .name = "Ana",
                       .preview = "salut",
                       .fromMe = true,
                       .time = 1700000000000,
                       .unread = true,
                       .group = true,
                       .color = "#aabbcc",
                       .readOnly = false,
                       .archived = false,
                       .large = false,
                       .mentions = 7};
    EXPECT_EQ(conv, attendu);
}

TEST(Decodage, LireConvNombres) {
    // A negative count becomes 0, whether it comes as a number or as text.
    EXPECT_EQ(lireConv(objetJson(R"({"mentions": -3})")).mentions, 0);
    EXPECT_EQ(lireConv(objetJson(R"({"mentions": "-3"})")).mentions, 0);
    // Text must be a number as a whole: "12a" gives 0, not 12.
    EXPECT_EQ(lireConv(objetJson(R"({"time": "12a"})")).time, 0);
    EXPECT_EQ(lireConv(objetJson(R"({"time": 1.9e12})")).time, 1900000000000);
}

TEST(Decodage, LireMsgLitChaqueCle) {
    const auto msg = lireMsg(objetJson(R"({
        "id": "s:5", "conv": "s:9", "text": "bonjour", "from_me": "true", "sender": "Ana",
        "time": 12, "status": "lu", "tmp_id": "causoir_3",
        "attachments": [{"media_id": "", "key": "k", "mime": "image/png", "name": "a.png",
                         "w": 640, "h": "480"}],
        "reactions": [{"emoji": "", "from_me": true}, {"emoji": "👍", "from_me": true},
                      {"from_me": false}, {"emoji": "❤️"}]})"));
    // Of the four reactions, the one with an empty emoji and the one without any are dropped, and
    // the last gets false for its missing from_me. The attachment stays despite its empty
    // media_id, and its "480" is read as a number.
    const Msg attendu{.id = "s:5",
                      .conv = "s:9",
                      .text = "bonjour",
                      .fromMe = false,
                      .sender = "Ana",
                      .time = 12,
                      .status = "lu",
                      .tmpId = "causoir_3",
                      .attachments = {{"", "k", "image/png", "a.png", 640, 480}},
                      .reactions = {{"👍", true}, {"❤️", false}}};
    EXPECT_EQ(msg, attendu);
}

TEST(Decodage, UneListeAvecUnElementQuiNEstPasUnObjetEstVide) {
    // One element that is not an object empties the whole list; the valid ones beside it are not
    // kept. A lone object or string in place of the array is not taken as a list of one.
    for (const char* json : {R"({"attachments": [{"media_id": "m"}, "x"]})",
                             R"({"attachments": {"media_id": "m"}})", R"({"attachments": "m"})"})
        EXPECT_TRUE(lireMsg(objetJson(json)).attachments.empty()) << json;
    EXPECT_TRUE(lireMsg(objetJson(R"({"reactions": [{"emoji": "👍"}, null]})")).reactions.empty());
}

TEST(Decodage, UnMessageSystemeRemplaceLeTexte) {
    const auto texteDe = [](const char* json) { return lireMsg(objetJson(json)).text; };
    {
        // The block ends the life of this object before the English one is created, so the two do
        // not overlap.
        const LangueTemporaire francais("fr");
        EXPECT_EQ(texteDe(R"({"system": "deleted", "text": "coucou"})"), "🚫 Message retiré");
        // Kinds are matched with their exact case, so "Deleted" is unknown and the message keeps
        // its own text.
        EXPECT_EQ(texteDe(R"({"system": "Deleted", "text": "coucou"})"), "coucou");
        EXPECT_EQ(texteDe(R"({"system": "", "text": "coucou"})"), "coucou");
        EXPECT_EQ(texteDe(R"({"system": "decrypt_failed"})"),
                  "\u26A0 Un message n'a pas pu être déchiffré : vérifie dans Signal sur le "
                  "téléphone");
    }
    const LangueTemporaire anglais("en");
    EXPECT_EQ(texteDe(R"({"system": "deleted", "text": "coucou"})"), "🚫 Message removed");
    EXPECT_EQ(texteDe(R"({"system": "call"})"), "📞 Call");
    EXPECT_EQ(texteDe(R"({"system": "history_cleared"})"), "History cleared");
    EXPECT_EQ(texteDe(R"({"system": "safety_number_changed"})"),
              "🔐 This person's safety number has changed");
    EXPECT_EQ(texteDe(R"({"system": "decrypt_failed"})"),
              "\u26A0 A message couldn't be decrypted: check in Signal on the phone");
}

// The kind stays in the record for the screens, only when it is one the client knows: an
// unknown kind is a message like the others, with its own text.
TEST(Decodage, LeGenreSystemeResteDansLeMessage) {
    // The field holds the raw kind, not the translated phrase, and is empty when the kind is
    // unknown, absent or not a string.
    const struct {
        const char* json;
        const char* systeme;
    } cas[] = {{R"({"system": "call"})", "call"},
               {R"({"system": "safety_number_changed", "text": "x"})", "safety_number_changed"},
               {R"({"system": "Deleted", "text": "coucou"})", ""},
               {R"({"system": "inconnu", "text": "coucou"})", ""},
               {R"({"system": 3, "text": "coucou"})", ""},
               {R"({"text": "coucou"})", ""}};
    for (const auto& [json, systeme] : cas)
        EXPECT_EQ(lireMsg(objetJson(json)).systeme, systeme) << json;
}

} // namespace
} // namespace causoir
