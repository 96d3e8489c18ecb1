// Pages and single messages reaching the threads and the conversation summaries.
#include "localization/LangueTemporaire.hpp"
#include "store/BancDepot.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

using Envoi = ConnexionEnregistreuse::Envoi;
using Ids = std::vector<std::string>;

// A message still waiting for the server appears here under its tmpId, without a service prefix,
// so the expected lists can mix both kinds.
Ids ids(const Fil& fil) {
    Ids resultat;
    for (const Msg& msg : fil)
        resultat.push_back(msg.id);
    return resultat;
}

// The read command expected once message "2" is the newest in conversation "5". It carries raw
// ids, without the "s:" prefix.
const Envoi lu5{"signal", objetJson(R"({"cmd": "read", "conv": "5", "msg": "2"})")};

// A connected store with Signal conversation "s:5", last active at time 100.
class DepotFusion : public ::testing::Test {
protected:
    // The time 100 is the threshold the tests play on: a message dated 5 must leave the summary
    // alone, while one dated 200 replaces it.
    void SetUp() override {
        banc.brancher();
        banc.evenement("signal", R"({"ev": "conversations", "items": [
            {"id": "5", "time": 100, "preview": "avant"}]})");
    }

    void evenement(std::string_view json) { banc.evenement("signal", json); }
    Ids fil() { return ids(banc.fil("s:5")); }
    // Dereferences the result unchecked, which holds as long as the conversation listed in SetUp
    // has not been removed.
    Conv conv() { return *banc.depot->trouverConv("s:5"); }

    BancDepot banc;
};

TEST_F(DepotFusion, PageAnciennePlaceeDevantSansDoublonsNiMessagesSansIdentifiant) {
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "5", "time": 50}]})");
    banc.depot->chargerAnciens("s:5");
    // Taken in turn: "3" is kept, "5" is already held, the next has no id, "1" is kept and the
    // second "3" is a repeat. That leaves 3, 1 in front of 5, in page order and not sorted by
    // time. The number 1 for "more" reads as true.
    evenement(R"({"ev": "messages", "conv": "5", "older": true, "more": 1, "items": [
        {"id": "3", "time": 30}, {"id": "5", "time": 50, "text": "copie"}, {"time": 5},
        {"id": "1", "time": 10}, {"id": "3", "time": 31, "text": "repetee"}]})");
    EXPECT_EQ(fil(), (Ids{"s:3", "s:1", "s:5"}));
    EXPECT_EQ(banc.fil("s:5")[0].time, 30);
    // The text is still empty, so the copy already in the thread won over the one in the page.
    EXPECT_EQ(banc.fil("s:5")[2].text, "");
    EXPECT_TRUE(banc.depot->plusAnciens()->at("s:5"));
    EXPECT_FALSE(banc.depot->chargement()->has_value());
}

TEST_F(DepotFusion, UnePageAncienneNeGardeQueLePremierDeChaqueIdentifiant) {
    // No thread is held beforehand, so repeats can only come from the page itself. The id with the
    // control character U+001F must stay distinct from plain "a". In the expected list its literal
    // is split in two, because "\x1f1" would be read as one longer hex escape.
    evenement(R"({"ev": "messages", "conv": "5", "older": true, "items": [
        {"id": "a", "time": 5, "text": "premier"}, {"id": "a", "time": 6, "text": "second"},
        {"id": "a\u001f1", "time": 7}, {"id": "c", "time": 3}, {"id": "a", "time": 8}]})");
    // Otherwise in front as it came, out of order included.
    EXPECT_EQ(fil(), (Ids{"s:a",
                          "s:a\x1f"
                          "1",
                          "s:c"}));
    EXPECT_EQ(banc.fil("s:5")[0].text, "premier");
}

TEST_F(DepotFusion, PageRecentePlusAnciensEtLecture) {
    banc.depot->ouvrirConv("s:5");
    // Sets the unread flag while the conversation is open, so that the page below has something to
    // clear.
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "5", "unread": true}})");
    banc.envois().clear();
    // A cached page creates the thread but leaves the loading state on, since the server's own
    // answer is still to come.
    evenement(R"({"ev": "messages", "conv": "5", "cache": true, "items": []})");
    EXPECT_EQ(*banc.depot->chargement(), "s:5");
    EXPECT_TRUE(banc.fil("s:5").empty());

    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "1", "time": 10},
        {"id": "2", "time": 20}]})");
    EXPECT_FALSE(banc.depot->chargement()->has_value());
    // Nothing held is older than this page and it does not announce more, so the flag is false.
    EXPECT_FALSE(banc.depot->plusAnciens()->at("s:5"));
    EXPECT_EQ(banc.envois(), std::vector<Envoi>{lu5});
    EXPECT_FALSE(conv().unread);

    // Held confirmed messages older than the page: more can be asked for.
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "2", "time": 20}]})");
    // Message "1" at time 10 is held and the page starts at 20, so the flag turns true although
    // the page says nothing about more.
    EXPECT_TRUE(banc.depot->plusAnciens()->at("s:5"));
    // Items that are not an array act as an empty page: no message is lost from the thread, but
    // the flag falls back to false.
    evenement(R"({"ev": "messages", "conv": "5", "items": "rien"})");
    EXPECT_FALSE(banc.depot->plusAnciens()->at("s:5"));
    EXPECT_EQ(fil(), (Ids{"s:1", "s:2"}));
}

TEST(DepotFusionParCas, UnePageNeMarqueLuQuAuPremierPlanEtHorsCache) {
    struct Cas {
        bool premierPlan;
        const char* cache;
        bool marque;
    };
    // Each row gets its own bench, because a conversation already marked read would change what
    // the next row sends.
    for (const auto& [premierPlan, cache, marque] :
         {Cas{true, "false", true}, Cas{true, "true", false}, Cas{false, "false", false}}) {
        BancDepot banc;
        banc.brancher();
        banc.evenement("signal", R"({"ev": "conversations", "items": [{"id": "5", "unread": 1}]})");
        banc.depot->ouvrirConv("s:5");
        banc.depot->premierPlan().definir(premierPlan);
        // Cleared after opening and after the foreground change, so that what is counted comes
        // from the page alone.
        banc.envois().clear();
        // The cache value is spliced in without quotes, which makes it a JSON boolean and not a
        // string.
        banc.evenement("signal", std::string(R"({"ev": "messages", "conv": "5", "cache": )") +
                                     cache + R"(, "items": [{"id": "2"}]})");
        EXPECT_EQ(banc.envois().size(), marque ? 1u : 0u) << premierPlan << cache;
    }
}

TEST_F(DepotFusion, UnMessageSansFilMetAJourLeResumeSeulement) {
    // With no thread loaded, a single message does not create one. Its time, 200, is past the
    // summary's 100, so it updates the preview, and the conversation becomes unread because it is
    // not open.
    evenement(
        R"({"ev": "message", "item": {"id": "9", "conv": "5", "time": 200, "text": "coucou"}})");
    EXPECT_FALSE(banc.depot->messages()->contains("s:5"));
    EXPECT_EQ(conv().preview, "coucou");
    EXPECT_EQ(conv().time, 200);
    EXPECT_TRUE(conv().unread);
}

TEST(DepotFusionParCas, ResumeSelonLeMessage) {
    // The attachment labels depend on the interface language, so French is set for as long as this
    // object lives.
    const LangueTemporaire francais("fr");
    struct Cas {
        const char* item;
        std::string preview;
        std::int64_t time;
        bool fromMe;
    };
    // The summary starts at time 100. A message at exactly 100 still replaces it, one at 99 does
    // not. The third row has neither text nor attachment: the time and the sender side change, but
    // the preview "avant" is kept.
    const std::vector<Cas> cas{
        {R"({"conv": "5", "id": "1", "time": 100, "attachments": [{"mime": "image/png"}]})",
         "📷 Photo", 100, false},
        {R"({"conv": "5", "id": "1", "time": 100, "attachments": [{"mime": "audio/ogg"}]})",
         "📎 Pièce jointe", 100, false},
        {R"({"conv": "5", "id": "1", "time": 150, "from_me": 1})", "avant", 150, true},
        {R"({"conv": "5", "id": "1", "time": 99, "text": "vieux"})", "avant", 100, false},
    };
    for (const auto& [item, preview, time, fromMe] : cas) {
        BancDepot banc;
        banc.evenement(
            "signal",
            R"({"ev": "conversations", "items": [{"id": "5", "time": 100, "preview": "avant"}]})");
        banc.evenement("signal", std::string(R"({"ev": "message", "item": )") + item + "}");
        const auto conv = *banc.depot->trouverConv("s:5");
        EXPECT_EQ(conv.preview, preview) << item;
        EXPECT_EQ(conv.time, time) << item;
        EXPECT_EQ(conv.fromMe, fromMe) << item;
        // A message from the user must not leave the conversation unread.
        EXPECT_FALSE(conv.unread && fromMe) << item;
    }
}

TEST_F(DepotFusion, UnMessageAncienChangeLeFilMaisPasLeResume) {
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "1", "time": 10}]})");
    evenement(R"({"ev": "message", "item": {"id": "0", "conv": "5", "time": 5, "text": "vieux"}})");
    // A single message is placed by time, 5 before 10, unlike a page of older messages, which goes
    // in front as it came.
    EXPECT_EQ(fil(), (Ids{"s:0", "s:1"}));
    EXPECT_EQ(conv().preview, "avant");
    EXPECT_FALSE(conv().unread);
}

TEST_F(DepotFusion, UnMessageDansLaConversationOuverte) {
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "1", "time": 10}]})");
    banc.depot->ouvrirConv("s:5");
    banc.envois().clear();
    evenement(R"({"ev": "message", "item": {"id": "2", "conv": "5", "time": 200, "text": "là"}})");
    // The conversation is open and in the foreground, so the message is read on arrival and the
    // server is told at once.
    EXPECT_FALSE(conv().unread);
    EXPECT_EQ(banc.envois(), std::vector<Envoi>{lu5});

    // In the background the same open conversation gets the unread flag and no read command is
    // sent.
    banc.depot->premierPlan().definir(false);
    banc.envois().clear();
    evenement(R"({"ev": "message", "item": {"id": "3", "conv": "5", "time": 300, "text": "ici"}})");
    EXPECT_TRUE(conv().unread);
    EXPECT_TRUE(banc.envois().empty());
}

TEST_F(DepotFusion, LaCopieDuServeurRemplaceLEnvoi) {
    banc.depot->envoyerTexte("s:5", "un");
    banc.depot->envoyerTexte("s:5", "deux");
    // Moves the clock nine minutes on, so the two messages with the text "un" differ in time.
    banc.maintenant += 9 * 60'000;
    banc.depot->envoyerTexte("s:5", "un");
    const auto tmp1 = banc.fil("s:5")[0].tmpId;
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "1", "time": 10}]})");
    // By tmp_id; then without one, by text and time for the first of two equal texts.
    evenement(R"({"ev": "message", "item": {"id": "a", "conv": "5", "time": 1, "text": "deux",
        "from_me": 1, "tmp_id": ")" +
              tmp1 + R"("}})");
    // The previous event took the first "un" by its tmp_id, although its text said "deux". This
    // one has no tmp_id and matches the "un" sent at the current time.
    evenement(R"({"ev": "message", "item": {"id": "b", "conv": "5", "time": )" +
              std::to_string(banc.maintenant) + R"(, "text": "un", "from_me": 1}})");
    ASSERT_EQ(fil().size(), 4u);
    EXPECT_EQ(fil()[0], "s:a");
    EXPECT_EQ(fil()[1], "s:1");
    EXPECT_EQ(fil()[2], "s:b");
    // "deux" was sent nine minutes before the time of "b" yet comes after it: messages still
    // waiting stay behind the confirmed ones.
    EXPECT_TRUE(banc.fil("s:5")[3].enAttente());
    EXPECT_EQ(banc.fil("s:5")[3].text, "deux");

    // The same message again changes nothing and tells nobody.
    int appels = 0;
    // Subscribed after the changes above, so the counter sees the repeated event alone.
    const auto abonnement = banc.depot->messages().observer([&] { ++appels; });
    evenement(R"({"ev": "message", "item": {"id": "a", "conv": "5", "time": 1, "text": "deux",
        "from_me": 1, "tmp_id": ")" +
              tmp1 + R"("}})");
    EXPECT_EQ(appels, 0);
}

TEST_F(DepotFusion, UnIdentifiantTenuNeSeDoublePas) {
    banc.depot->envoyerTexte("s:5", "deux");
    const auto tmp = banc.fil("s:5")[0].tmpId;
    const auto message = [&](std::string_view id, std::string_view tmpId, int time) {
        evenement(R"({"ev": "message", "item": {"id": ")" + std::string(id) + R"(", "tmp_id": ")" +
                  std::string(tmpId) + R"(", "conv": "5", "time": )" + std::to_string(time) +
                  R"(, "text": "deux", "from_me": 1}})");
    };
    // The unknown tmp_id "x" claims no waiting message, even though the text is the same, so "9"
    // enters as a row of its own.
    message("9", "x", 21);
    message("causoir_20_2", "causoir_20_2", 20);
    // The copy already held keeps its row, whichever message shares the client identifier.
    message("9", "causoir_20_2", 22);
    EXPECT_EQ(fil(), (Ids{"s:causoir_20_2", "s:9", tmp}));
    // Here one event concerns two rows: "9" is updated in place to time 23, and the waiting
    // message with this tmp_id disappears, so the text is not shown twice.
    message("9", tmp, 23);
    EXPECT_EQ(fil(), (Ids{"s:causoir_20_2", "s:9"}));
    EXPECT_EQ(banc.fil("s:5")[1].time, 23);
}

TEST_F(DepotFusion, UnMessageSansIdentifiantNEntrePasDansLeFil) {
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "1", "time": 10}]})");
    banc.depot->envoyerTexte("s:5", "en route");
    evenement(R"({"ev": "message", "item": {"conv": "5", "time": 300, "text": "sans id"}})");
    ASSERT_EQ(banc.fil("s:5").size(), 2u);
    EXPECT_EQ(banc.fil("s:5")[1].text, "en route");
    // A "sent" failure with no identifier marks nothing.
    evenement(R"({"ev": "sent", "ok": false})");
    EXPECT_EQ(banc.fil("s:5")[1].status, "ENVOI");
    // The message has no place in the thread without an id, but the summary still takes its text
    // and its time, 300 against 100.
    EXPECT_EQ(conv().preview, "sans id");
    EXPECT_EQ(conv().time, 300);
}

// What comes on its own and becomes a summary is kept as the conversation's arrival, once;
// a late older message and a page are not arrivals.
TEST_F(DepotFusion, LesArriveesParConversation) {
    std::vector<std::string> annonces;
    // Collects the changed keys instead of counting calls, so the list shows which conversation
    // was announced and how often.
    const auto abonnement = banc.depot->arrivees().observerCles([&](const ClesChangees& cles) {
        for (const auto& cle : cles.cles())
            annonces.push_back(cle);
    });
    const std::string message =
        R"({"ev": "message", "item": {"id": "7", "conv": "5", "time": 200, "text": "Allô ?",
            "sender": "Léa"}})";
    evenement(message);
    evenement(message);
    evenement(R"({"ev": "message", "item": {"id": "0", "conv": "5", "time": 5, "text": "vieux"}})");
    // At time 300 this page is newer than the arrival, yet it must not announce anything.
    evenement(R"({"ev": "messages", "conv": "5", "items": [{"id": "8", "time": 300}]})");
    EXPECT_EQ(annonces, Ids{"s:5"});
    const Msg& arrivee = banc.depot->arrivees()->at("s:5");
    EXPECT_EQ(arrivee.id, "s:7");
    EXPECT_EQ(arrivee.sender, "Léa");
    EXPECT_EQ(arrivee.text, "Allô ?");

    // The reference above points to an arrival that this call discards, so it is read beforehand.
    banc.depot->oublier();
    EXPECT_TRUE(banc.depot->arrivees()->empty());
}

} // namespace
} // namespace causoir
