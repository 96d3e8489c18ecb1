/*
 * Checks, case by case, how a page or a single message is merged into a thread, how a thread is
 * put in order and how attachments are labelled. Small builders make received, own and pending
 * messages, and tables of cases give the identifiers expected, in order. The merge is run twice,
 * once into a new thread and once in place, and the two must agree. Edits in place must also
 * report truthfully whether they changed anything.
 */
#include "store/FusionFil.hpp"

#include "localization/LangueTemporaire.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace causoir {
namespace {

constexpr std::int64_t minute = 60'000;

// No tmpId is set, so the message counts as confirmed, unless its id is empty too: then the two
// are equal and it reads as pending.
Msg recu(std::string id, std::int64_t time, std::string text = "") {
    return {.id = std::move(id), .conv = "c", .text = std::move(text), .time = time};
}
Msg deMoi(std::string id, std::int64_t time, std::string text, std::string tmpId = "") {
    return {.id = std::move(id),
            .conv = "c",
            .text = std::move(text),
            .fromMe = true,
            .time = time,
            .tmpId = std::move(tmpId)};
}
// The id and the tmpId are the same string, which marks a send as pending. It is copied into both,
// not moved, because both need it.
Msg enAttente(std::string tmpId, std::int64_t time, std::string text) {
    return deMoi(tmpId, time, std::move(text), tmpId);
}

std::vector<std::string> ids(const Fil& fil) {
    std::vector<std::string> resultat;
    for (const Msg& msg : fil)
        resultat.push_back(msg.id);
    return resultat;
}

// Filled by position and unpacked by position in the loop, so the order of the fields matters to
// both.
struct CasFusion {
    const char* nom;
    Fil fil;
    std::vector<Msg> page;
    bool depuisCache;
    std::vector<std::string> attendu;
};

TEST(FusionFil, FusionnerPage) {
    // Same sender, text and time as the send "t3" below; the attachment alone must keep the two
    // apart.
    Msg avecPiece = deMoi("p", 10 * minute, "autre");
    avecPiece.attachments.push_back(Piece{.mediaId = "x"});
    // In the third case "d" at 29 minutes replaces "t2" at 20, being 9 minutes away, while "e" is
    // exactly 10 from both "t1" and "t2" and replaces neither. "t3" stays because "b" is not from
    // me and "p" has an attachment. In the last case the two times are so far apart that
    // subtracting them would overflow; they must simply not match.
    const std::vector<CasFusion> cas{
        {"la copie du serveur remplace l'envoi de même tmp_id",
         {recu("1", 0), enAttente("causoir_1_1", 5, "salut")},
         {deMoi("2", 99 * minute, "autre texte", "causoir_1_1")},
         false,
         {"1", "2"}},
        {"une copie à 9 minutes, de moi, même texte, remplace l'envoi",
         {enAttente("causoir_1_1", 0, "salut")},
         {deMoi("2", 9 * minute, "salut")},
         false,
         {"2"}},
        {"à 10 minutes, d'un autre ou avec d'autres pièces, l'envoi reste",
         {enAttente("t1", 0, "salut"), enAttente("t2", 20 * minute, "salut"),
          enAttente("t3", 10 * minute, "autre")},
         {deMoi("e", 10 * minute, "salut"), recu("b", 10 * minute, "autre"), avecPiece,
          deMoi("d", 29 * minute, "salut")},
         false,
         {"e", "b", "p", "d", "t1", "t3"}},
        {"un message tenu absent de l'intervalle de la page a été retiré",
         {recu("50", 50), recu("150", 150), recu("250", 250)},
         {recu("100", 100), recu("200", 200)},
         false,
         {"50", "100", "200", "250"}},
        {"une page du cache ne retire rien",
         {recu("50", 50), recu("150", 150), recu("250", 250)},
         {recu("200", 200), recu("100", 100)},
         true,
         {"50", "100", "150", "200", "250"}},
        {"la page nettoyée: premier de chaque id, sans rien qui se lise en attente",
         {},
         {recu("1", 1, "premier"), enAttente("t", 2, "x"), recu("1", 3, "second"), recu("", 4)},
         false,
         {"1"}},
        {"à temps égal la page passe avant le tenu",
         {recu("tenu", 5), recu("avant", 1)},
         {recu("page", 5), recu("page2", 1)},
         true,
         {"page2", "avant", "page", "tenu"}},
        {"une page vide garde tout et remet en ordre",
         {enAttente("t", 0, "x"), recu("2", 2), recu("1", 1)},
         {},
         false,
         {"1", "2", "t"}},
        {"aux bornes des entiers, pas de débordement",
         {enAttente("t", std::numeric_limits<std::int64_t>::min(), "x")},
         {deMoi("1", std::numeric_limits<std::int64_t>::max(), "x")},
         false,
         {"1", "t"}},
    };
    for (const auto& [nom, fil, page, depuisCache, attendu] : cas) {
        const auto fusion = fusionnerPage(fil, page, depuisCache);
        EXPECT_EQ(ids(fusion), attendu) << nom;
        // Merged on a copy, so the original is left to tell whether the result differs:
        // fusionnerDans must return true exactly when it does.
        auto enPlace = fil;
        EXPECT_EQ(fusionnerDans(enPlace, page, depuisCache), fusion != fil) << nom;
        EXPECT_EQ(enPlace, fusion) << nom;
    }
    // The page's copy wins over the held one.
    EXPECT_EQ(fusionnerPage({recu("1", 1, "ancien")}, {recu("1", 1, "nouveau")}, false)[0].text,
              "nouveau");
    // Of a repeated identifier the page's first copy stays, even when what went before it goes.
    const auto nettoyee = fusionnerPage(
        {}, {enAttente("t", 0, "x"), recu("1", 1, "premier"), recu("1", 1, "second")}, false);
    // Stops here on failure, because the next line reads the first message.
    ASSERT_EQ(ids(nettoyee), std::vector<std::string>{"1"});
    EXPECT_EQ(nettoyee[0].text, "premier");
}

TEST(FusionFil, UnePageIdentiqueNeChangeRien) {
    Fil fil{recu("1", 1), recu("2", 2), enAttente("t", 0, "x")};
    // The page is out of order but holds the same messages, so the merged thread is equal and no
    // change is reported.
    EXPECT_FALSE(fusionnerDans(fil, {recu("2", 2), recu("1", 1)}, false));
    // The identifiers and times are the same; a different text alone counts as a change.
    EXPECT_TRUE(fusionnerDans(fil, {recu("1", 1), recu("2", 2, "modifié")}, false));
    EXPECT_EQ(fil[1].text, "modifié");
}

struct CasMessage {
    const char* nom;
    Fil fil;
    Msg message;
    std::vector<std::string> attendu;
};

TEST(FusionFil, PlacerMessage) {
    const Msg confirme = deMoi("9", 30, "deux", "causoir_1_1");
    // Whether the identifier is held decides the case. If "9" is held, only the pending send with
    // the message's tmpId goes, and neither the confirmed "8" nor another send of the same text is
    // touched. If it isn't, the message takes over one line at most: with sends "a" and "b" of the
    // same text, "a" goes and "b" stays. With nothing alike, time 30 puts it between 10 and 50.
    const std::vector<CasMessage> cas{
        {"l'identifiant tenu garde sa ligne, l'envoi qu'il confirme s'en va",
         {recu("9", 30, "ancien"), recu("10", 40), enAttente("causoir_1_1", 0, "deux")},
         confirme,
         {"9", "10"}},
        {"un confirmé de même tmp_id et d'un autre identifiant reste",
         {deMoi("8", 20, "deux", "causoir_1_1"), recu("9", 30, "ancien")},
         confirme,
         {"8", "9"}},
        {"un autre envoi du même texte reste en attente",
         {recu("9", 30, "ancien"), enAttente("causoir_1_2", 0, "deux")},
         confirme,
         {"9", "causoir_1_2"}},
        {"sans l'identifiant, il remplace l'envoi de son tmp_id",
         {recu("1", 10), enAttente("causoir_1_1", 0, "deux"), enAttente("causoir_1_2", 0, "deux")},
         confirme,
         {"1", "9", "causoir_1_2"}},
        {"sans tmp_id, le premier envoi du même texte",
         {enAttente("a", 0, "deux"), enAttente("b", 0, "deux")},
         deMoi("9", 30, "deux"),
         {"9", "b"}},
        {"rien de pareil: il rejoint le fil à sa place",
         {recu("1", 10), recu("2", 50), enAttente("a", 0, "autre")},
         confirme,
         {"1", "9", "2", "a"}},
    };
    for (const auto& [nom, fil, message, attendu] : cas) {
        auto place = fil;
        EXPECT_TRUE(placerMessage(place, message)) << nom;
        EXPECT_EQ(ids(place), attendu) << nom;
        EXPECT_EQ(*std::ranges::find(place, message.id, &Msg::id), message) << nom;
        // Placing it again must change nothing. The identifier is now held, so the repeat doesn't
        // use up the remaining send "b".
        EXPECT_FALSE(placerMessage(place, message)) << nom << ": la même fois encore";
    }
}

TEST(FusionFil, OrdonnerFil) {
    // Already in order: "1" and "2" tie, and the sends may run from time 9 back to 0, since
    // pending ones keep the order they were added in.
    Fil enOrdre{recu("1", 1), recu("2", 1), enAttente("b", 9, "x"), enAttente("a", 0, "x")};
    EXPECT_FALSE(ordonnerFil(enOrdre));
    // Sorting brings "1" to the front, leaves "2" before "3" at their equal time, and moves the
    // sends last with "b" still before "a".
    Fil desordre{enAttente("b", 9, "x"), recu("2", 5), enAttente("a", 0, "x"), recu("1", 1),
                 recu("3", 5)};
    EXPECT_TRUE(ordonnerFil(desordre));
    EXPECT_EQ(ids(desordre), (std::vector<std::string>{"1", "2", "3", "b", "a"}));
}

TEST(FusionFil, LibellePieces) {
    // Only the MIME types are set, as the label depends on them.
    const auto avec = [](std::vector<std::string> mimes) {
        Msg msg;
        for (auto& mime : mimes)
            msg.attachments.push_back(Piece{.mime = std::move(mime)});
        return msg;
    };
    {
        // Lasts to the end of the block, so French is over before English is set.
        const LangueTemporaire francais("fr");
        EXPECT_EQ(libellePieces(avec({"image/png"})), "📷 Photo");
        EXPECT_EQ(libellePieces(avec({"application/pdf"})), "📎 Pièce jointe");
        // One image is enough for the photo label, even when it isn't the first attachment.
        EXPECT_EQ(libellePieces(avec({"application/pdf", "image/jpeg"})), "📷 Photo");
        // The image prefix is matched with its case, so a capital letter gives the general label.
        EXPECT_EQ(libellePieces(avec({"Image/png"})), "📎 Pièce jointe");
    }
    const LangueTemporaire anglais("en");
    EXPECT_EQ(libellePieces(avec({"text/plain"})), "📎 Attachment");
}

} // namespace
} // namespace causoir
