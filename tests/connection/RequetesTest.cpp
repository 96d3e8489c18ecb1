/*
 * Runs a connection against a test server and checks both directions: commands given to envoyer
 * must reach the server, and frames the server broadcasts must come back as entries in nouvelles.
 * A test starts the connection, waits with one of the attendre helpers until enough has arrived,
 * then compares the whole result. The comparisons are on order as well as content.
 */
#include "BancConnexion.hpp"
#include "model/LectureJson.hpp"

namespace causoir {
namespace {

namespace json = boost::json;

class RequetesTest : public BancConnexion {
protected:
    // The service events and preferences reported since `debut`, in order.
    std::vector<Nouvelle> evenementsDepuis(std::size_t debut) const {
        std::vector<Nouvelle> choisies;
        for (auto i = debut; i < nouvelles.size(); ++i)
            if (std::holds_alternative<nouvelle::Evenement>(nouvelles[i]) ||
                std::holds_alternative<nouvelle::Marques>(nouvelles[i]))
                choisies.push_back(nouvelles[i]);
        return choisies;
    }

    // Searches nouvelles from its beginning, so an event of the same name reported earlier
    // satisfies the wait at once. Use a name the test has not seen yet.
    bool attendreEvenement(const std::string& ev) {
        return attendre([&] {
            return std::any_of(nouvelles.begin(), nouvelles.end(), [&](const auto& n) {
                const auto* e = std::get_if<nouvelle::Evenement>(&n);
                return e && chaine(e->evt, "ev") == ev;
            });
        });
    }
};

TEST_F(RequetesTest, LesCinqCentsDernieresCommandesPartentDansLOrdreApresBranche) {
    auto connexion = creer(configuration());
    connexion->envoyer("signal", {{"cmd", "quit"}});
    // Together with the quit above, 502 commands wait before the start. The quit is not delivered,
    // and of the 501 numbered ones the oldest, n = 1, is lost, which leaves n = 2 to 501.
    for (int i = 1; i <= 501; ++i)
        connexion->envoyer("signal", {{"cmd", "rien"}, {"n", i}});
    connexion->demarrer();
    ASSERT_TRUE(attendreRecues("svc", 500));
    // Sent while connected, this quit must not arrive either: the next command received after n =
    // 501 has to be n = 502.
    connexion->envoyer("signal", {{"cmd", "quit"}});
    connexion->envoyer("signal", {{"cmd", "rien"}, {"n", 502}});
    ASSERT_TRUE(attendreRecues("svc", 501));

    const auto commandes = recues("svc");
    ASSERT_EQ(commandes.size(), 501u);
    for (std::size_t i = 0; i < commandes.size(); ++i) {
        const auto& cmd = commandes[i].at("cmd").as_object();
        EXPECT_EQ(chaine(commandes[i], "svc"), "signal");
        // Index 0 holds n = 2, index 499 holds n = 501 and index 500 holds n = 502. A surviving
        // quit or a swapped pair would shift the numbers.
        EXPECT_EQ(entier(cmd, "n"), std::int64_t(i) + 2);
    }
}

TEST_F(RequetesTest, PingRecoitLaMemeValeurEtUneTrameIlliseeNeCoupeRien) {
    brancher();
    // Text that is not JSON, an array and an object without known keys: all three must be passed
    // over, which the two pongs and the zero Coupe count below confirm.
    serveur.clients().diffuser("pas du JSON\n[1, 2]\n{}");
    serveur.diffuser({{"ping", 5}});
    // A null value still calls for an answer, so the presence of the key decides and not its
    // value.
    serveur.diffuser({{"ping", nullptr}});
    ASSERT_TRUE(attendreRecues("pong", 2));
    const auto pongs = recues("pong");
    EXPECT_EQ(pongs[0].at("pong"), json::value(5));
    EXPECT_EQ(pongs[1].at("pong"), json::value(nullptr));
    EXPECT_EQ(compter<nouvelle::Coupe>(), 0u);
}

TEST_F(RequetesTest, EvenementsEtMarquesArriventDansLOrdre) {
    auto connexion = creer(configuration());
    connexion->demarrer();
    ASSERT_TRUE(attendre([&] { return compter<nouvelle::Branche>() == 1; }));
    // What the server says on arrival: its preferences, then each service's state and account.
    std::vector<Nouvelle> accueil{nouvelle::Marques{serveur.donnees().marques()}};
    for (const auto& svc : serveur.donnees().services())
        for (auto& ev : serveur.donnees().accueil(svc))
            accueil.push_back(nouvelle::Evenement{svc, std::move(ev)});
    // Waiting for at least the expected number lets the equality below report a surplus entry
    // instead of the wait timing out on it.
    ASSERT_TRUE(attendre([&] { return evenementsDepuis(0).size() >= accueil.size(); }));
    EXPECT_EQ(evenementsDepuis(0), accueil);

    const auto debut = nouvelles.size();
    const json::object marques{{"epingles", json::array{"s:1"}}};
    // One frame carrying both keys gives two news, the event first and then the preferences,
    // whatever the order of the keys in the frame.
    serveur.diffuser({{"svc", "signal"}, {"marques", marques}, {"ev", {{"ev", "a"}}}});
    // An "ev" that is not an object, or a "svc" that is not a string as in the next frame,
    // discards the whole frame, including its well-formed "marques".
    serveur.diffuser({{"svc", "signal"}, {"marques", marques}, {"ev", "pas un objet"}});
    serveur.diffuser({{"svc", 7}, {"marques", marques}});
    // Frames are handled in the order sent, so once this marker has arrived the rejected ones
    // before it have been dealt with and their absence from the list is conclusive.
    serveur.diffuser({{"svc", "signal"}, {"ev", {{"ev", "fin"}}}});
    ASSERT_TRUE(attendreEvenement("fin"));
    const std::vector<Nouvelle> attendues{nouvelle::Evenement{"signal", {{"ev", "a"}}},
                                          nouvelle::Marques{marques},
                                          nouvelle::Evenement{"signal", {{"ev", "fin"}}}};
    EXPECT_EQ(evenementsDepuis(debut), attendues);
}

TEST_F(RequetesTest, UnTexteCoupeDansUnEmojiNeFaitPasPerdreLEvenement) {
    brancher();
    serveur.clients().diffuser(R"({"svc":"signal","ev":{"ev":"conversations","items":[)"
                               R"({"id":"1","name":"coupe \ud83d"},{"id":"2","name":"ok 😀"}]}})");
    ASSERT_TRUE(attendreEvenement("conversations"));
    // Reading back() relies on this event being the latest news when the wait ends.
    const auto& items = std::get<nouvelle::Evenement>(nouvelles.back()).evt.at("items").as_array();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(chaine(items[0].as_object(), "name"), "coupe \xEF\xBF\xBD");
    EXPECT_EQ(chaine(items[1].as_object(), "name"), "ok 😀");
}

TEST_F(RequetesTest, UneCommandeRecoitLesEvenementsDuServeur) {
    auto connexion = brancher();
    // The server's answer is an event of the same service whose item repeats the tmp_id and the
    // text.
    connexion->envoyer("signal", {{"cmd", "send"},
                                  {"conv", "58213"},
                                  {"text", "On se voit jeudi"},
                                  {"tmp_id", "causoir_1_1"}});
    ASSERT_TRUE(attendreEvenement("message"));
    const auto& message = std::get<nouvelle::Evenement>(nouvelles.back());
    EXPECT_EQ(message.svc, "signal");
    const auto& item = message.evt.at("item").as_object();
    EXPECT_EQ(chaine(item, "tmp_id"), "causoir_1_1");
    EXPECT_EQ(chaine(item, "text"), "On se voit jeudi");
}

} // namespace
} // namespace causoir
