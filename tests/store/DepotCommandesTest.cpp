/*
 * Checks what the store sends to its connection for each user action, and what it changes locally
 * at the same moment. The fixture connects a bench whose connection records every command, then
 * gives it a few conversations. Tests act on the store, feed back server events, and compare the
 * recorded commands with the expected ones. They often empty the record between steps, so that a
 * comparison covers only the latest action.
 */
#include "store/BancDepot.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

using Envoi = ConnexionEnregistreuse::Envoi;
using Envois = std::vector<Envoi>;

// Parses the expected command, so that the comparison is made on JSON values and not on the
// spacing of the literals.
Envoi envoi(std::string svc, std::string_view json) {
    return {std::move(svc), objetJson(json)};
}

// A connected store holding a Messenger conversation "m:5" and a Google one "7".
class DepotCommandes : public ::testing::Test {
protected:
    void SetUp() override {
        banc.brancher();
        // The three conversations differ on purpose for MarquerLu: "5" is unread with mentions,
        // "6" has only mentions, and "8" has neither.
        banc.evenement("messenger", R"({"ev": "conversations", "items": [
            {"id": "5", "unread": true, "mentions": 2}, {"id": "6", "mentions": 2},
            {"id": "8"}]})");
        // Google ids take no prefix in the store, so this conversation is "7" there as well.
        banc.evenement("google", R"({"ev": "conversations", "items": [{"id": "7", "unread": 1}]})");
    }

    // Delivers a Messenger page as the server would: conv is the bare id, without "m:", and items
    // must be the text of a JSON array.
    void page(std::string_view items, std::string conv = "5") {
        banc.evenement("messenger", R"({"ev": "messages", "conv": ")" + conv + R"(", "items": )" +
                                        std::string(items) + "}");
    }

    BancDepot banc;
};

TEST_F(DepotCommandes, CommanderChoisitLeServiceEtRetireLePrefixe) {
    // The prefix of conv picks Messenger and is removed from conv and msg; "id" is not among the
    // translated fields and keeps its "s:2".
    banc.depot->commander(objetJson(R"({"cmd": "x", "conv": "m:5", "msg": "m:1", "id": "s:2"})"));
    // A numeric conv cannot name a service, so media_id decides: "s:3" goes to Signal as "3", and
    // conv stays the number 5.
    banc.depot->commander(objetJson(R"({"cmd": "x", "conv": 5, "media_id": "s:3"})"));
    // An id without a prefix means Google, and the "m:1" of another service is then left
    // untouched.
    banc.depot->commander(objetJson(R"({"cmd": "x", "conv": "7", "msg": "m:1"})"));
    // With no textual id to choose a service by, nothing is sent: four calls, three commands.
    banc.depot->commander(objetJson(R"({"cmd": "x", "conv": 5, "media_id": null})"));
    EXPECT_EQ(banc.envois(),
              (Envois{envoi("messenger", R"({"cmd": "x", "conv": "5", "msg": "1", "id": "s:2"})"),
                      envoi("signal", R"({"cmd": "x", "conv": 5, "media_id": "3"})"),
                      envoi("google", R"({"cmd": "x", "conv": "7", "msg": "m:1"})")}));
}

TEST_F(DepotCommandes, EnvoyerTexteAjouteUnMessageEnAttente) {
    // Unicode spaces are trimmed like the ASCII ones. Once trimmed the text is empty, so no number
    // is used up and no thread is created.
    banc.depot->envoyerTexte("m:5", " \n\t\u2003\u00A0 ");
    EXPECT_EQ(banc.depot->envoiSeq(), 0);
    EXPECT_FALSE(banc.depot->messages()->contains("m:5"));

    banc.depot->envoyerTexte("m:5", "  mot \n");
    banc.depot->envoyerTexte("m:5", "mot");
    const auto t = std::to_string(banc.maintenant);
    // The id joins the clock and a counter, and doubles as tmpId. The clock does not move between
    // the two sends, so only the counter, _1 then _2, tells the two equal texts apart.
    const Msg attendu{.id = "causoir_" + t + "_1",
                      .conv = "m:5",
                      .text = "mot",
                      .fromMe = true,
                      .time = banc.maintenant,
                      .status = "ENVOI",
                      .tmpId = "causoir_" + t + "_1"};
    ASSERT_EQ(banc.fil("m:5").size(), 2u);
    EXPECT_EQ(banc.fil("m:5")[0], attendu);
    EXPECT_EQ(banc.fil("m:5")[1].id, "causoir_" + t + "_2");
    EXPECT_EQ(
        banc.envois().at(0),
        envoi("messenger", R"({"cmd": "send", "conv": "5", "text": "mot", "tmp_id": "causoir_)" +
                               t + R"(_1"})"));
    // The summary follows the server's copy, not the send.
    EXPECT_EQ(banc.depot->trouverConv("m:5")->preview, "");
}

TEST_F(DepotCommandes, SansConnexionLesCommandesSePerdentMaisPasLesChangementsLocaux) {
    banc.depot->debrancher();
    // The factory's list still gives access to the connection the store has let go, so its record
    // can be read after the cut.
    auto& ancienne = *banc.fabrique.faites.back();
    banc.depot->envoyerTexte("m:5", "salut");
    banc.depot->marquerLu("m:5");
    banc.depot->demanderMedia(Piece{.mediaId = "m:9"});
    EXPECT_TRUE(ancienne.envois.empty());
    EXPECT_EQ(banc.fil("m:5").at(0).status, "ENVOI");
    EXPECT_FALSE(banc.depot->trouverConv("m:5")->unread);
    // Asked for, never answered: not asked again until an answer, a retry or sign-out.
    EXPECT_TRUE(banc.depot->demandesMedias().contains("m:9"));
}

TEST_F(DepotCommandes, OuvrirEtFermer) {
    banc.depot->ouvrirConv("m:5");
    EXPECT_EQ(*banc.depot->ouverte(), "m:5");
    EXPECT_EQ(*banc.depot->chargement(), "m:5");
    // Without a thread the read mark waits for the page.
    EXPECT_EQ(banc.envois(),
              Envois{envoi("messenger", R"({"cmd": "messages", "conv": "5", "count": 60})")});

    // Closing a conversation other than the open one must change neither the open one nor the
    // loading mark.
    banc.depot->fermerConv("m:6");
    EXPECT_EQ(*banc.depot->ouverte(), "m:5");
    EXPECT_EQ(*banc.depot->chargement(), "m:5");
    banc.depot->fermerConv("m:5");
    EXPECT_FALSE(banc.depot->ouverte()->has_value() || banc.depot->chargement()->has_value());

    page(R"([{"id": "1", "time": 1}])");
    banc.envois().clear();
    // The thread is now held, so no loading mark is shown, yet a fresh page is still requested,
    // and the read mark can name the last message, "1".
    banc.depot->ouvrirConv("m:5");
    EXPECT_FALSE(banc.depot->chargement()->has_value());
    EXPECT_EQ(banc.envois(),
              (Envois{envoi("messenger", R"({"cmd": "messages", "conv": "5", "count": 60})"),
                      envoi("messenger", R"({"cmd": "read", "conv": "5", "msg": "1"})")}));
}

TEST_F(DepotCommandes, ChargerAnciens) {
    banc.depot->chargerAnciens("m:5");
    // The thread now exists but holds only a pending message, whose id was made locally, so there
    // is still no server message to page back from.
    banc.depot->envoyerTexte("m:5", "en attente");
    banc.envois().clear();
    banc.depot->chargerAnciens("m:5");
    EXPECT_TRUE(banc.envois().empty());
    EXPECT_FALSE(banc.depot->chargement()->has_value());

    page(R"([{"id": "3", "time": 30}, {"id": "4", "time": 40}])");
    banc.depot->chargerAnciens("m:5");
    // The first call set the loading mark, and this second one sends nothing while the answer is
    // awaited.
    banc.depot->chargerAnciens("m:5");
    EXPECT_EQ(*banc.depot->chargement(), "m:5");
    // The oldest message anchors the request. Unlike conv, "before" keeps its prefix: "m:3", not
    // "3".
    EXPECT_EQ(banc.envois(),
              Envois{envoi("messenger", R"({"cmd": "messages", "conv": "5", "count": 60,
        "before": "m:3", "before_time": 30})")});
}

TEST_F(DepotCommandes, MarquerLu) {
    struct Cas {
        std::string conv;
        Envois envois;
    };
    page(R"([{"id": "1", "time": 1}, {"id": "2", "time": 2}])", "6");
    // Pending messages end up after "2" in the thread, so the read mark has to skip them and name
    // the newest message known to the server.
    banc.depot->envoyerTexte("m:6", "a");
    banc.depot->envoyerTexte("m:6", "b");
    banc.envois().clear();
    // Mentions alone are enough to send a read mark, as for "m:6"; with nothing unread, or for an
    // unknown conversation, nothing leaves. Without a thread the command has no "msg".
    const std::vector<Cas> cas{
        {"m:5", {envoi("messenger", R"({"cmd": "read", "conv": "5"})")}},
        {"m:6", {envoi("messenger", R"({"cmd": "read", "conv": "6", "msg": "2"})")}},
        {"m:8", {}},
        {"m:inconnue", {}},
        {"7", {envoi("google", R"({"cmd": "read", "conv": "7"})")}},
    };
    for (const auto& [conv, envois] : cas) {
        banc.depot->marquerLu(conv);
        EXPECT_EQ(banc.envois(), envois) << conv;
        banc.envois().clear();
        if (const auto lue = banc.depot->trouverConv(conv)) {
            EXPECT_FALSE(lue->unread || lue->mentions != 0) << conv;
        }
    }
}

// The failed copy goes, then its text leaves again as a new pending message, in one change of
// the thread; the server's copy then stands for that one alone. Only a failed message is sent
// again, and only from its own thread.
TEST_F(DepotCommandes, ReessayerUnEnvoiEchoue) {
    banc.depot->envoyerTexte("m:5", "a");
    const auto echoue = banc.fil("m:5")[0].tmpId;
    banc.depot->envoyerTexte("m:5", "b");
    const auto enCours = banc.fil("m:5")[1].tmpId;
    banc.evenement("messenger", R"({"ev": "sent", "ok": false, "tmp_id": ")" + echoue + R"("})");
    banc.envois().clear();
    int changements = 0;
    const auto abonnement = banc.depot->messages().observer([&] { ++changements; });

    // Four refusals: a message still being sent, an unknown id, a failed message asked for from
    // another thread, and an unknown conversation.
    for (const auto& [conv, id] : {std::pair<std::string, std::string>{"m:5", enCours},
                                   {"m:5", "inconnu"},
                                   {"m:6", echoue},
                                   {"m:inconnue", echoue}})
        banc.depot->reessayerEnvoi(conv, id);
    EXPECT_EQ(changements, 0);
    EXPECT_TRUE(banc.envois().empty());

    // Gives the retried message a later time than the two already made.
    banc.maintenant += 1000;
    banc.depot->reessayerEnvoi("m:5", echoue);
    EXPECT_EQ(changements, 1);
    ASSERT_EQ(banc.fil("m:5").size(), 2u);
    // A copy, so it stays readable after the page below changes the thread.
    const Msg nouveau = banc.fil("m:5")[1];
    EXPECT_EQ(banc.fil("m:5")[0].tmpId, enCours);
    EXPECT_EQ(nouveau.text, "a");
    EXPECT_EQ(nouveau.status, "ENVOI");
    EXPECT_NE(nouveau.tmpId, echoue);
    EXPECT_EQ(banc.envois(), Envois{envoi("messenger", R"({"cmd": "send", "conv": "5",
        "text": "a", "tmp_id": ")" + nouveau.tmpId + R"("})")});

    // The server's copy has the same text and time as the pending message and takes its place,
    // leaving a single "a".
    page(R"([{"id": "20", "from_me": true, "text": "a", "time": )" +
         std::to_string(banc.maintenant) + "}]");
    EXPECT_EQ(std::ranges::count(banc.fil("m:5"), std::string("a"), &Msg::text), 1);
}

TEST_F(DepotCommandes, DemanderMediaUneFoisEtReessayerApresUnEchec) {
    const Piece piece{.mediaId = "m:9", .key = "k", .mime = "image/png"};
    const auto telechargement = envoi(
        "messenger", R"({"cmd": "download", "media_id": "9", "key": "k", "mime": "image/png"})");
    // A piece without a media id is ignored.
    banc.depot->demanderMedia(Piece{});
    banc.depot->demanderMedia(piece);
    banc.depot->demanderMedia(piece);
    EXPECT_EQ(banc.envois(), Envois{telechargement});

    banc.evenement("messenger", R"({"ev": "media", "media_id": "9"})");
    // A failure does not reopen the request: only reessayerMedia sends it again, and it clears the
    // failure as it does so.
    banc.depot->demanderMedia(piece);
    EXPECT_EQ(banc.envois().size(), 1u);
    banc.depot->reessayerMedia(piece);
    EXPECT_EQ(banc.envois(), (Envois{telechargement, telechargement}));
    EXPECT_FALSE(banc.depot->echecsMedias()->contains("m:9"));

    banc.evenement("messenger", R"({"ev": "media", "media_id": "9", "path": "/m/9.png"})");
    banc.depot->demanderMedia(piece);
    EXPECT_EQ(banc.envois().size(), 2u);
    EXPECT_EQ(banc.depot->medias()->at("m:9"), "/m/9.png");
}

} // namespace
} // namespace causoir
