/*
 * Feeds JSON events, each under a service name, into a test bench that wraps a store, then checks
 * the tables the store exposes and the commands it sends back. Every test starts from a fresh
 * bench that the fixture has connected, and state builds up from one event to the next, so the
 * order of the lines inside a test matters. Sent commands pile up in banc.envois() until a test
 * clears them, so a count taken there covers everything since the last clear.
 */
#include "store/BancDepot.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

using Envoi = ConnexionEnregistreuse::Envoi;
using Envois = std::vector<Envoi>;
using Ids = std::vector<std::string>;

// Keeps list order, so comparing the result checks the order of the conversations as well as which
// ones are present.
Ids ids(const std::vector<Conv>& convs) {
    Ids resultat;
    for (const Conv& conv : convs)
        resultat.push_back(conv.id);
    return resultat;
}

class DepotEvenements : public ::testing::Test {
protected:
    void SetUp() override { banc.brancher(); }
    BancDepot banc;
};

TEST_F(DepotEvenements, PretDemandeLesConversationsUneFois) {
    const Envoi conversations{"google", objetJson(R"({"cmd": "conversations", "count": 50})")};
    // The rows run in order on one store. A second "ready" sends nothing because the service was
    // already ready; passing through "pairing" makes the next "ready" ask for the list again.
    const std::vector<std::pair<const char*, Envois>> suite{
        {R"({"ev": "state", "state": "ready"})", {conversations}},
        {R"({"ev": "state", "state": "ready"})", {}},
        {R"({"ev": "state", "state": "pairing"})", {}},
        {R"({"ev": "state", "state": "ready"})", {conversations}},
        {R"({"ev": "state"})", {}},
    };
    for (const auto& [json, envois] : suite) {
        banc.evenement("google", json);
        EXPECT_EQ(banc.envois(), envois) << json;
        banc.envois().clear();
    }
    // The last row had no state field, and it replaced "ready" with an empty string instead of
    // leaving the old value in place.
    EXPECT_EQ(banc.depot->etats()->at("google"), "");

    // States are still recorded after the connection is detached.
    banc.depot->debrancher();
    banc.evenement("signal", R"({"ev": "state", "state": "ready"})");
    EXPECT_EQ(banc.depot->etats()->at("signal"), "ready");
}

TEST_F(DepotEvenements, PretRedemandeLaConversationOuverteDeCeServiceSeulement) {
    banc.depot->ouvrirConv("s:5");
    // Drops whatever opening the conversation sent, so the counts below concern the two "ready"
    // events alone.
    banc.envois().clear();
    banc.evenement("messenger", R"({"ev": "state", "state": "ready"})");
    EXPECT_EQ(banc.envois().size(), 1u);
    banc.evenement("signal", R"({"ev": "state", "state": "ready"})");
    // The list was not cleared in between: one command from messenger plus two from signal. The
    // message request is the last of them, at index 2, and it names the conversation "5" without
    // the "s:" prefix used inside the store.
    EXPECT_EQ(banc.envois().size(), 3u);
    EXPECT_EQ(banc.envois()[2],
              (Envoi{"signal", objetJson(R"({"cmd": "messages", "conv": "5", "count": 60})")}));
}

TEST_F(DepotEvenements, DesappaireOublieConversationsEtCompte) {
    banc.evenement("signal", R"({"ev": "account", "name": "Ana"})");
    // With an empty name, the email becomes the account label.
    banc.evenement("google", R"({"ev": "account", "name": "", "email": "a@b.c"})");
    // An account event with neither name nor email leaves the label already held.
    banc.evenement("google", R"({"ev": "account"})");
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    banc.evenement("google", R"({"ev": "conversations", "items": [{"id": "1"}]})");
    EXPECT_EQ(banc.depot->comptes()->at("google"), "a@b.c");

    // Signal's entries leave both tables altogether, while its state stays readable as "unpaired".
    // Google holds a conversation with the same raw id "1" and must keep it.
    banc.evenement("signal", R"({"ev": "state", "state": "unpaired"})");
    EXPECT_FALSE(banc.depot->convs()->contains(Service::signal));
    EXPECT_FALSE(banc.depot->comptes()->contains("signal"));
    EXPECT_EQ(banc.depot->etats()->at("signal"), "unpaired");
    EXPECT_EQ(banc.convsDe(Service::google).size(), 1u);
    EXPECT_EQ(banc.depot->comptes()->at("google"), "a@b.c");
}

TEST_F(DepotEvenements, ListeDesConversations) {
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "0", "unread": 1}]})");
    struct Cas {
        const char* json;
        Ids attendu;
    };
    // The rows share one store, so the first two must leave "s:0" from the list above untouched.
    // The third drops the repeated id and the entries with an empty or absent id. In the last, one
    // element that is not an object empties the whole list, even though a valid conversation
    // stands before it.
    const std::vector<Cas> cas{
        {R"({"ev": "conversations", "folder": "archive", "items": [{"id": "9"}]})", {"s:0"}},
        {R"({"ev": "conversations", "archive": true, "items": [{"id": "9"}]})", {"s:0"}},
        {R"({"ev": "conversations", "items": [{"id": "1", "name": "premier"}, {"id": "2"},
            {"id": "1", "name": "second"}, {"id": ""}, {"name": "sans id"}]})",
         {"s:1", "s:2"}},
        {R"({"ev": "conversations", "archive": false, "items": [{"id": "1"}, "x"]})", {}},
    };
    for (const auto& [json, attendu] : cas) {
        banc.evenement("signal", json);
        EXPECT_EQ(ids(banc.convsDe(Service::signal)), attendu) << json;
        // Only the row with the repeated id expects two entries; the name shows that the first of
        // the two copies was kept.
        if (attendu.size() == 2) {
            EXPECT_EQ(banc.convsDe(Service::signal)[0].name, "premier");
        }
    }
}

TEST_F(DepotEvenements, UneConversation) {
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}, {"id": "2"}]})");
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "1", "name": "neuf"}})");
    // The updated conversation moves behind "s:2": this is the order in which the store holds the
    // list, not a sort by activity.
    EXPECT_EQ(ids(banc.convsDe(Service::signal)), (Ids{"s:2", "s:1"}));
    EXPECT_EQ(banc.convsDe(Service::signal)[1].name, "neuf");
    // The number 1 is read as true here, and an archived conversation leaves the list.
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "2", "archived": 1}})");
    EXPECT_EQ(ids(banc.convsDe(Service::signal)), Ids{"s:1"});
    // An item that is an array instead of an object is ignored, even with a valid conversation
    // inside.
    banc.evenement("signal", R"({"ev": "conversation", "item": [{"id": "1"}]})");
    EXPECT_EQ(ids(banc.convsDe(Service::signal)), Ids{"s:1"});
    // Telegram has no list yet, and an archived conversation must not start one with itself in it.
    banc.evenement("telegram", R"({"ev": "conversation", "item": {"id": "3", "archived": true}})");
    EXPECT_TRUE(banc.convsDe(Service::telegram).empty());
}

TEST_F(DepotEvenements, AvatarsEtMedias) {
    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": "/a/1.png"})");
    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": ""})");
    banc.evenement("signal", R"({"ev": "avatar", "path": "/a/2.png"})");
    // Comparing the whole table shows that the empty path did not erase the first avatar and that
    // the event without a conversation added no entry.
    EXPECT_EQ(*banc.depot->avatars(), (Depot::TableTextes{{"s:1", "/a/1.png"}}));

    banc.depot->demanderMedia(Piece{.mediaId = "s:7"});
    // An empty path means the download failed: the id goes to the failures and is no longer among
    // the requests.
    banc.evenement("signal", R"({"ev": "media", "media_id": "7", "path": ""})");
    EXPECT_TRUE(banc.depot->echecsMedias()->contains("s:7"));
    EXPECT_FALSE(banc.depot->demandesMedias().contains("s:7"));
    EXPECT_TRUE(banc.depot->medias()->empty());
    // A later success clears the earlier failure, so an id does not stay in both tables.
    banc.evenement("signal", R"({"ev": "media", "media_id": "7", "path": "/m/7"})");
    EXPECT_FALSE(banc.depot->echecsMedias()->contains("s:7"));
    EXPECT_EQ(banc.depot->medias()->at("s:7"), "/m/7");
    banc.evenement("signal", R"({"ev": "media"})");
    EXPECT_TRUE(banc.depot->echecsMedias()->contains(""));
}

TEST_F(DepotEvenements, ConversationSupprimee) {
    banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}, {"id": "2"}]})");
    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": "/a/1.png"})");
    banc.evenement("signal", R"({"ev": "messages", "conv": "1", "items": [{"id": "9"}]})");
    banc.depot->ouvrirConv("s:1");
    // The summary and the thread go, but the "older messages" flag, the avatar and the open
    // conversation stay. Code that reads those must cope with a conversation that is no longer
    // listed.
    banc.evenement("signal", R"({"ev": "deleted", "conv": "1"})");
    EXPECT_EQ(ids(banc.convsDe(Service::signal)), Ids{"s:2"});
    EXPECT_FALSE(banc.depot->messages()->contains("s:1"));
    EXPECT_TRUE(banc.depot->plusAnciens()->contains("s:1"));
    EXPECT_TRUE(banc.depot->avatars()->contains("s:1"));
    EXPECT_EQ(*banc.depot->ouverte(), "s:1");
}

TEST_F(DepotEvenements, EnvoiEchoue) {
    banc.depot->envoyerTexte("s:1", "a");
    banc.depot->envoyerTexte("m:2", "b");
    // The store makes these identifiers itself, so they have to be read back before the JSON
    // replies can quote them.
    const auto tmpA = banc.fil("s:1")[0].tmpId;
    const auto tmpB = banc.fil("m:2")[0].tmpId;
    // A confirmed copy holding the same tmp_id keeps its status.
    banc.evenement("messenger", R"({"ev": "messages", "conv": "2", "items": [{"id": "9",
        "tmp_id": ")" + tmpA + R"(", "status": "lu"}]})");
    // The thread "m:2" now holds the confirmed message "9", then "b" and "c", both still waiting,
    // at indexes 0, 1 and 2.
    banc.depot->envoyerTexte("m:2", "c");

    // Neither a success nor a failure for an unknown identifier changes the status; the message
    // goes on waiting.
    banc.evenement("signal", R"({"ev": "sent", "ok": true, "tmp_id": ")" + tmpA + R"("})");
    banc.evenement("signal", R"({"ev": "sent", "ok": false, "tmp_id": "autre"})");
    EXPECT_EQ(banc.fil("s:1")[0].status, "ENVOI");
    // Whichever conversation holds it; "ok" absent counts as a failure.
    banc.evenement("whatsapp", R"({"ev": "sent", "tmp_id": ")" + tmpA + R"("})");
    EXPECT_EQ(banc.fil("s:1")[0].status, "ÉCHEC");
    EXPECT_EQ(banc.fil("m:2")[0].status, "lu");
    EXPECT_EQ(banc.fil("m:2")[1].status, "ENVOI");
    // The number 0 counts as false, so "b" fails. "c" has another identifier and keeps waiting.
    banc.evenement("messenger", R"({"ev": "sent", "ok": 0, "tmp_id": ")" + tmpB + R"("})");
    EXPECT_EQ(banc.fil("m:2")[1].status, "ÉCHEC");
    EXPECT_EQ(banc.fil("m:2")[2].status, "ENVOI");
}

TEST_F(DepotEvenements, Erreurs) {
    banc.depot->chargerAnciens("s:1");
    banc.evenement("signal", R"({"ev": "messages", "conv": "1", "items": [{"id": "9"}]})");
    banc.depot->chargerAnciens("s:1");
    // An assertion that stops the test: if nothing were loading, the check after the error would
    // pass without proving anything.
    ASSERT_EQ(*banc.depot->chargement(), "s:1");
    // An error about messages ends the loading state without showing anything to the user.
    banc.evenement("signal", R"({"ev": "error", "where": "messages"})");
    EXPECT_FALSE(banc.depot->chargement()->has_value());
    EXPECT_FALSE(banc.depot->erreur()->has_value());
    // An error about a search stays out of the general error even when it carries a text.
    banc.evenement("signal", R"({"ev": "error", "where": "search", "text": "introuvable"})");
    EXPECT_FALSE(banc.depot->erreur()->has_value());
    // With no "where", the text becomes the visible error, prefixed with the service's display
    // name.
    banc.evenement("signal", R"({"ev": "error", "text": "hors ligne"})");
    EXPECT_EQ(*banc.depot->erreur(), "Signal : hors ligne");
}

TEST_F(DepotEvenements, UnGenreInconnuNeChangeRien) {
    int appels = 0;
    const auto abonnement = banc.depot->convs().observer([&] { ++appels; });
    // The kinds tried are one with the wrong letter case, one that is a number and one that is
    // absent. The counter catches a notification that the emptiness checks would miss.
    for (const auto* json : {R"({"ev": "Message", "item": {"id": "1", "conv": "1"}})",
                             R"({"ev": 1})", R"({"item": {"id": "1"}})"})
        banc.evenement("signal", json);
    EXPECT_TRUE(banc.depot->convs()->empty());
    EXPECT_TRUE(banc.depot->messages()->empty());
    EXPECT_EQ(appels, 0);
}

} // namespace
} // namespace causoir
