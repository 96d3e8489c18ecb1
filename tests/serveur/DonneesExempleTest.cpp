/*
 * Checks the example data that plays the messaging services: a service name and a JSON command go
 * in, and two lists of events come out, one for the asker and one for everybody. The tests cover
 * conversation lists, paging back through messages, sending and downloading attachments. Paging is
 * the one exchange that chains requests, each built from the oldest message of the page before.
 */
#include "DonneesExemple.hpp"

#include "MediasServeur.hpp"
#include "ServeurTest.hpp"
#include "model/LectureJson.hpp"

#include <gtest/gtest.h>

namespace causoir::essai {
namespace {

namespace json = boost::json;

// The data is loaded anew for each test, so a message sent in one cannot change what another
// counts.
class DonneesExempleTest : public ::testing::Test {
protected:
    DonneesExemple donnees{ServeurTest::repertoireExemple / "exemple.json"};

    // Expects exactly one event. With none it returns an empty object, since front() on an empty
    // vector is undefined.
    json::object seul(const std::vector<json::object>& evenements) {
        EXPECT_EQ(evenements.size(), 1u);
        return evenements.empty() ? json::object{} : evenements.front();
    }
};

TEST_F(DonneesExempleTest, ServicesEtListes) {
    EXPECT_GE(donnees.services().size(), 4u);
    for (const auto& svc : donnees.services()) {
        const auto reponses = donnees.repondre(svc, {{"cmd", "conversations"}, {"count", 50}});
        const auto& liste = reponses.auDemandeur.front();
        EXPECT_EQ(chaine(liste, "ev"), "conversations") << svc;
        const auto& items = liste.at("items").as_array();
        EXPECT_FALSE(items.empty()) << svc;
        // Conversations run from newest to oldest and may share a time, whereas messages within a
        // page must strictly rise.
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_GE(entier(items[i - 1].as_object(), "time"),
                      entier(items[i].as_object(), "time"))
                << svc;
    }
    // An unknown service still gets an answer: a single error event.
    EXPECT_EQ(chaine(seul(donnees.repondre("x", {{"cmd", "conversations"}}).auDemandeur), "ev"),
              "error");
}

// The long conversation comes in pages of the size asked, newest first, then older ones from
// the identifier the client holds, prefix included.
TEST_F(DonneesExempleTest, PagesDeMessages) {
    auto page =
        seul(donnees.repondre("signal", {{"cmd", "messages"}, {"conv", "58213"}, {"count", 60}})
                 .auDemandeur);
    std::size_t vus = 0;
    while (true) {
        const auto& items = page.at("items").as_array();
        // Besides checking the page, this protects front() below and ends the loop should the
        // server keep announcing more with nothing to give.
        ASSERT_FALSE(items.empty());
        vus += items.size();
        // Oldest first inside a page, which is why front() gives the bound for the next request.
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_LT(entier(items[i - 1].as_object(), "time"),
                      entier(items[i].as_object(), "time"));
        if (!booleen(page, "more"))
            break;
        const auto& premier = items.front().as_object();
        // The request is built in full before page is overwritten, so premier, which refers into
        // the old page, is still valid while it is read.
        page = seul(donnees
                        .repondre("signal", {{"cmd", "messages"},
                                             {"conv", "58213"},
                                             {"count", 60},
                                             {"before", "s:" + chaine(premier, "id")},
                                             {"before_time", entier(premier, "time")}})
                        .auDemandeur);
        EXPECT_TRUE(booleen(page, "older"));
    }
    // Full pages give 60, 60 and 25. An overlap or a gap between pages would change the sum.
    EXPECT_EQ(vus, 145u); // five written messages and 140 older ones
}

TEST_F(DonneesExempleTest, EnvoiReussiOuEchoue) {
    const auto reussi = donnees.repondre(
        "signal",
        {{"cmd", "send"}, {"conv", "58213"}, {"text", "Salut"}, {"tmp_id", "causoir_1_1"}});
    EXPECT_EQ(seul(reussi.auDemandeur),
              (json::object{{"ev", "sent"}, {"ok", true}, {"tmp_id", "causoir_1_1"}}));
    // The asker gets the outcome, and the message itself goes to everybody with the same tmp_id,
    // so the two can be matched.
    const auto message = seul(reussi.aTous);
    EXPECT_EQ(chaine(message.at("item").as_object(), "tmp_id"), "causoir_1_1");

    // Two ways to fail: a text holding "#échec" in a known conversation, and an ordinary text to
    // an unknown one. Neither may broadcast a message.
    for (const auto& [conv, texte] : std::vector<std::pair<std::string, std::string>>{
             {"58213", "Ceci doit #échec"}, {"inconnue", "Salut"}}) {
        const auto echoue = donnees.repondre(
            "signal", {{"cmd", "send"}, {"conv", conv}, {"text", texte}, {"tmp_id", "t"}});
        EXPECT_EQ(seul(echoue.auDemandeur),
                  (json::object{{"ev", "sent"}, {"ok", false}, {"tmp_id", "t"}}));
        EXPECT_TRUE(echoue.aTous.empty());
    }
    // This text carries no failure mark, so the refusal has to come from the conversation it is
    // sent to.
    EXPECT_FALSE(booleen(seul(donnees
                                  .repondre("telegram", {{"cmd", "send"},
                                                         {"conv", "900117"},
                                                         {"text", "lecture seule"},
                                                         {"tmp_id", "t"}})
                                  .auDemandeur),
                         "ok"));
}

TEST_F(DonneesExempleTest, MediasDesPiecesJointes) {
    MediasServeur medias(ServeurTest::repertoireExemple / "medias");
    const auto media = seul(donnees
                                .repondre("signal", {{"cmd", "download"},
                                                     {"media_id", "a9f3c1"},
                                                     {"key", "k-lac"},
                                                     {"mime", "image/png"}})
                                .auDemandeur);
    EXPECT_EQ(chaine(media, "ev"), "media");
    EXPECT_TRUE(medias.fichier(chaine(media, "path")));
    // A media that cannot be had is still answered with one event, whose path is empty.
    const auto perdu = seul(
        donnees.repondre("whatsapp", {{"cmd", "download"}, {"media_id", "d55b11"}}).auDemandeur);
    EXPECT_EQ(chaine(perdu, "path"), "");
    // The fixture reads exemple.json, so the file exists just above the media directory: it is
    // refused for its path, not for being absent.
    EXPECT_FALSE(medias.fichier("/medias/../exemple.json"));
}

} // namespace
} // namespace causoir::essai
