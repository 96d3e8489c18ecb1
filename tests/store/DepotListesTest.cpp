// Synced preferences and the list queries built on them.
#include "store/BancDepot.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace causoir {
namespace {

// One day in milliseconds, 24 × 60 × 60 × 1000. The 64-bit type matters: 40 days make
// 3,456,000,000, more than a 32-bit integer holds.
constexpr std::int64_t jour = 86'400'000;

// Order is preserved, since most tests here are about the position of conversations.
std::vector<std::string> ids(const std::vector<Conv>& convs) {
    std::vector<std::string> resultat;
    for (const Conv& conv : convs)
        resultat.push_back(conv.id);
    return resultat;
}

TEST(DepotPreferences, ChaqueObjetRemplaceToutesLesPreferences) {
    BancDepot banc;
    banc.marques(R"({"epingles": ["s:1"], "archives": ["s:2"], "privees": ["s:3"],
        "cacher_apres_jours": 30, "ordre_services": ["signal"], "sourdine": {"s:1": 0},
        "spam": {"s:4": 1}})");
    // The second object names the pins alone, so each other preference must fall back to empty or
    // 0 and not keep its earlier value. The number 5 among the pins is skipped without losing "b".
    banc.marques(R"({"epingles": ["a", 5, "b"]})");
    const Depot& d = *banc.depot;
    EXPECT_EQ(*d.epingles(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(d.archivesCausoir()->empty() && d.privees()->empty() && d.spam()->empty());
    EXPECT_TRUE(d.ordreServices()->empty() && d.sourdine()->empty());
    EXPECT_EQ(*d.cacherApresJours(), 0);
    EXPECT_TRUE(*d.marquesRecues());
}

TEST(DepotPreferences, LectureDesValeurs) {
    struct Cas {
        const char* json;
        std::int64_t jours;
        Depot::Ensemble spam;
    };
    // A string counts as a number only if all of it is digits: " 30" and "3a" give 0, not 30 or 3.
    // The fraction 7.9 is cut to 7. For spam, the keys of an object count whatever their values,
    // null and false included, while an array gives nothing. Even an empty object marks the
    // preferences as received.
    const std::vector<Cas> cas{
        {R"({"cacher_apres_jours": "30"})", 30, {}},
        {R"({"cacher_apres_jours": " 30"})", 0, {}},
        {R"({"cacher_apres_jours": "3a"})", 0, {}},
        {R"({"cacher_apres_jours": 7.9, "spam": ["s:1"]})", 7, {}},
        {R"({"spam": {"s:1": null, "s:2": false}})", 0, {"s:1", "s:2"}},
        {R"({})", 0, {}},
    };
    for (const auto& [json, jours, spam] : cas) {
        BancDepot banc;
        banc.marques(json);
        EXPECT_EQ(*banc.depot->cacherApresJours(), jours) << json;
        EXPECT_EQ(*banc.depot->spam(), spam) << json;
        EXPECT_TRUE(*banc.depot->marquesRecues()) << json;
    }
}

TEST(DepotPreferences, SourdineSelonLHeure) {
    BancDepot banc;
    // The bench clock stands at 1700000000000, and the deadlines lie one millisecond after it, one
    // before it and exactly on it. A deadline equal to the current time has already ended, and 0
    // means a mute without end.
    banc.marques(R"({"sourdine": {"sans-fin": 0, "futur": 1700000000001, "passe": 1699999999999,
        "maintenant": 1700000000000, "texte": "0", "vrai": true, "fraction": 1.7e12}})");
    const Depot& d = *banc.depot;
    EXPECT_TRUE(d.enSourdine("sans-fin"));
    EXPECT_TRUE(d.enSourdine("futur"));
    EXPECT_FALSE(d.enSourdine("passe"));
    EXPECT_FALSE(d.enSourdine("maintenant"));
    EXPECT_FALSE(d.enSourdine("texte"));
    // The string "0" is not stored at all, so it cannot pass for an endless mute.
    EXPECT_FALSE(d.sourdine()->contains("texte"));
    // The value true is stored as 1, a deadline long past, and not as 0.
    EXPECT_EQ(d.sourdine()->at("vrai"), 1);
    // An ended mute stays in the table: having an entry does not mean being muted, so callers need
    // enSourdine, which compares with the clock.
    EXPECT_TRUE(d.sourdine()->contains("passe"));
    EXPECT_FALSE(d.enSourdine("inconnue"));
}

// Conversations of several services, with times counted in days before now.
class DepotRequetes : public ::testing::Test {
protected:
    void SetUp() override {
        // Telegram is left out of the services on purpose, although its conversations are listed
        // below; tests use that to check that held conversations of an unreported service stay
        // hidden.
        banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger"}});
        lister("signal", R"([
            {"id": "1", "time": TEMPS1}, {"id": "2", "time": TEMPS2},
            {"id": "3", "time": TEMPS3, "large": true}, {"id": "4", "time": TEMPS2}])");
        lister("messenger", R"([{"id": "1", "time": TEMPS0}])");
        lister("telegram", R"([{"id": "1", "time": TEMPS0}, {"id": "9", "large": true}])");
    }

    void lister(const std::string& svc, std::string items) {
        // Replaces TEMPS0 to TEMPS3 with the time that many days before the bench clock: TEMPS2
        // becomes 1700000000000 - 172800000 = 1699827200000. A higher number would stay in the
        // text and break the JSON.
        for (int jours = 0; jours <= 3; ++jours) {
            const auto cle = "TEMPS" + std::to_string(jours);
            // Searching again from the start is enough to end the loop, because the inserted
            // digits cannot contain the placeholder.
            for (auto position = items.find(cle); position != std::string::npos;
                 position = items.find(cle))
                items.replace(position, cle.size(), std::to_string(banc.maintenant - jours * jour));
        }
        banc.evenement(svc, R"({"ev": "conversations", "items": )" + items + "}");
    }

    std::vector<std::string> liste(const Depot::Filtre& filtre) {
        return ids(banc.depot->liste(filtre));
    }

    BancDepot banc;
};

TEST_F(DepotRequetes, OrdreParDefautEtFiltres) {
    using V = std::vector<std::string>;
    // Equal times keep the order of the service's list.
    EXPECT_EQ(liste(Depot::Filtre::tout()), (V{"m:1", "s:1", "s:2", "s:4"}));
    EXPECT_EQ(liste(Depot::Filtre::pour(Service::signal)), (V{"s:1", "s:2", "s:4"}));
    // The large conversation "s:3" shows here and in neither of the two lists above.
    EXPECT_EQ(liste(Depot::Filtre::groupes()), V{"s:3"});
    // A service the server does not report contributes nothing.
    EXPECT_TRUE(liste(Depot::Filtre::pour(Service::telegram)).empty());
}

TEST_F(DepotRequetes, SansServicesRien) {
    // The conversations are still held, but without a reported service even the list for signal
    // itself is empty.
    banc.depot->appliquerNouvelle(nouvelle::Branche{{}});
    for (const auto& filtre :
         {Depot::Filtre::tout(), Depot::Filtre::groupes(), Depot::Filtre::pour(Service::signal)})
        EXPECT_TRUE(liste(filtre).empty());
}

TEST_F(DepotRequetes, UnServiceNommeDeuxFoisNeDoublePasSesConversations) {
    // The repeated name must not make the list walk through messenger's conversations twice.
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"messenger", "messenger"}});
    EXPECT_EQ(liste(Depot::Filtre::tout()), std::vector<std::string>{"m:1"});
}

TEST_F(DepotRequetes, EpinglesDAbordDansLOrdreDesEpingles) {
    // The unknown id and the second "s:4" are skipped, and "s:3" shows among the groups only. The
    // pins therefore give s:4, s:1, and the others follow by time: m:1 from today, then s:2 from
    // two days ago.
    banc.marques(R"({"epingles": ["s:4", "inconnue", "s:1", "s:4", "s:3"]})");
    EXPECT_EQ(liste(Depot::Filtre::tout()), (std::vector<std::string>{"s:4", "s:1", "m:1", "s:2"}));
    EXPECT_EQ(liste(Depot::Filtre::groupes()), std::vector<std::string>{"s:3"});
}

TEST_F(DepotRequetes, CachesDeToutesLesListes) {
    // All four signal conversations are pinned, yet spam, private and archived each win over the
    // pin. Only "s:4" is left to lead the list.
    banc.marques(R"({"epingles": ["s:1", "s:2", "s:4", "s:3"], "spam": {"s:1": 1},
        "privees": ["s:2"], "archives": ["s:3"]})");
    // Archived on the service's side this time, not in the preferences; it must not appear either.
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "5", "archived": true}})");
    EXPECT_EQ(liste(Depot::Filtre::tout()), (std::vector<std::string>{"s:4", "m:1"}));
    EXPECT_EQ(liste(Depot::Filtre::pour(Service::signal)), std::vector<std::string>{"s:4"});
    EXPECT_TRUE(liste(Depot::Filtre::groupes()).empty());
}

TEST_F(DepotRequetes, LesConversationsAnciennesSeCachentDeToutSeulement) {
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"telegram"}});
    lister("telegram", R"([{"id": "vieille", "time": TEMPS3}, {"id": "non-lue", "time": 0,
        "unread": true}, {"id": "epinglee"}, {"id": "limite", "time": TEMPS2},
        {"id": "recente", "time": TEMPS1}])");
    using V = std::vector<std::string>;
    // Without a limit, age alone decides. "non-lue" and "epinglee", which has no time, share the
    // last place in the order they were listed.
    EXPECT_EQ(liste(Depot::Filtre::tout()),
              (V{"t:recente", "t:limite", "t:vieille", "t:non-lue", "t:epinglee"}));
    // With a limit of two days, "vieille" at three days goes. "limite" is exactly two days old and
    // stays. "non-lue" and "epinglee" are older still but are kept, one for being unread, the
    // other for its pin.
    banc.marques(R"({"cacher_apres_jours": 2, "epingles": ["t:epinglee"]})");
    EXPECT_EQ(liste(Depot::Filtre::tout()),
              (V{"t:epinglee", "t:recente", "t:limite", "t:non-lue"}));
    // The age limit does not apply to the list of a single service.
    EXPECT_EQ(liste(Depot::Filtre::pour(Service::telegram)).size(), 5u);
    // A negative number of days hides nothing, and neither does the largest 64-bit value, whose
    // conversion to milliseconds would overflow.
    banc.marques(R"({"cacher_apres_jours": -1})");
    EXPECT_EQ(liste(Depot::Filtre::tout()).size(), 5u);
    banc.marques(R"({"cacher_apres_jours": 9223372036854775807})");
    EXPECT_EQ(liste(Depot::Filtre::tout()).size(), 5u);
}

TEST(DepotLimiteAge, LesPlusAnciennesSeCachentAuxBornesDesEntiers) {
    constexpr auto minimum = std::numeric_limits<std::int64_t>::min();
    constexpr auto maximum = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t nov2023 = 1'700'000'000'000;
    // The most days back from 0 that still fall inside the range of times.
    constexpr std::int64_t joursJusquAuMinimum = 106'751'991'167;
    struct Cas {
        std::int64_t maintenant;
        std::int64_t jours;
        std::int64_t time;
        bool montree;
    };
    // A conversation hides when its time is strictly before now minus the limit; one exactly on it
    // is shown. From 0, 106751991167 days reach -9223372036828800000, still 25975808 above the
    // minimum, so a conversation at the minimum hides. One day more would leave the range, and the
    // last row would do so too, with a clock just 5 above the minimum.
    const std::vector<Cas> cas{
        {nov2023, 2, nov2023 - 2 * jour - 1, false},
        {nov2023, 2, nov2023 - 2 * jour, true},
        {nov2023, 30, minimum, false},
        {maximum, 1, maximum - jour - 1, false},
        {maximum, 1, maximum - jour, true},
        {0, joursJusquAuMinimum, minimum, false},
        // Further back than the range holds: nothing is old enough to hide.
        {0, joursJusquAuMinimum + 1, minimum, true},
        {nov2023, maximum, minimum, true},
        {minimum + 5, 1, minimum, true},
    };
    for (const auto& [maintenant, jours, time, montree] : cas) {
        BancDepot banc;
        // Set before the events and the query, so that the age is measured against this row's
        // clock.
        banc.maintenant = maintenant;
        banc.depot->appliquerNouvelle(nouvelle::Branche{{"telegram"}});
        banc.evenement("telegram", R"({"ev": "conversations", "items": [{"id": "1", "time": )" +
                                       std::to_string(time) + "}]}");
        banc.marques(R"({"cacher_apres_jours": )" + std::to_string(jours) + "}");
        EXPECT_EQ(banc.depot->liste(Depot::Filtre::tout()).size(), montree ? 1u : 0u)
            << maintenant << " " << jours << " " << time;
    }
}

TEST_F(DepotRequetes, ServicesVisiblesGroupesEtRecherche) {
    using V = std::vector<Service>;
    // With no preferred order, messenger comes first even though the server named signal first.
    EXPECT_EQ(banc.depot->servicesVisibles(), (V{Service::messenger, Service::signal}));
    // A preferred order puts its services first, ignores names it does not know and keeps the
    // services it omits at the end, so messenger is not lost.
    banc.marques(R"({"ordre_services": ["signal", "inconnu"]})");
    EXPECT_EQ(banc.depot->servicesVisibles(), (V{Service::signal, Service::messenger}));

    // Telegram is not present, yet its large conversation counts.
    banc.marques(R"({"privees": ["s:3"]})");
    EXPECT_TRUE(banc.depot->aDesGroupes());
    // Once both large conversations are private, no group is left to show.
    banc.marques(R"({"privees": ["s:3", "t:9"]})");
    EXPECT_FALSE(banc.depot->aDesGroupes());

    EXPECT_EQ(banc.depot->trouverConv("m:1")->time, banc.maintenant);
    // Messenger and signal both have a conversation "1"; the prefix tells them apart, and the bare
    // id below finds nothing.
    EXPECT_EQ(banc.depot->trouverConv("s:1")->time, banc.maintenant - jour);
    EXPECT_EQ(banc.depot->trouverConv("1"), std::nullopt);
    EXPECT_EQ(banc.depot->trouverConv("m:2"), std::nullopt);
}

// The conversations the user follows are those "Tout" or "Groupes" shows, muted ones left out;
// the unread count counts those among them that show the unread dot.
TEST(DepotSuivies, NonLuesSousToutEtGroupesSansSourdine) {
    BancDepot banc;
    const auto jours = [&](int n) { return std::to_string(banc.maintenant - n * jour); };
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger"}});
    // Each preference targets one conversation of the table further down. The mute of "s:10" ended
    // one millisecond before the current time, so it must no longer count.
    banc.marques(R"({"cacher_apres_jours": 30, "epingles": ["m:3"], "privees": ["s:5"],
        "spam": {"s:8": 1}, "archives": ["s:9"], "sourdine": {"s:4": 0, "s:10": )" +
                 std::to_string(banc.maintenant - 1) + "}}");
    std::string signal = R"({"ev": "conversations", "items": [
        {"id": "1", "unread": true, "time": T}, {"id": "2", "mentions": 2, "time": T},
        {"id": "3", "unread": true, "large": true, "time": T}, {"id": "4", "unread": true,
        "time": T}, {"id": "5", "unread": true, "time": T}, {"id": "6", "unread": true,
        "archived": true, "time": T}, {"id": "7", "time": T}, {"id": "8", "unread": true,
        "time": T}, {"id": "9", "unread": true, "time": T}, {"id": "10", "unread": true,
        "time": T}]})";
    // Looks for the colon and space before the T, then replaces the T alone. The new value starts
    // with a digit, so each pass leaves one placeholder fewer and the loop ends.
    for (auto t = signal.find(": T"); t != std::string::npos; t = signal.find(": T"))
        signal.replace(t + 2, 1, jours(0));
    banc.evenement("signal", signal);
    // All three are 40 days old against a limit of 30, so each one shows whether its flag or pin
    // is enough to escape it. A mention alone is not.
    banc.evenement("messenger", R"({"ev": "conversations", "items": [
        {"id": "1", "unread": true, "time": )" +
                                    jours(40) + R"(},
        {"id": "2", "mentions": 1, "time": )" +
                                    jours(40) + R"(},
        {"id": "3", "mentions": 1, "time": )" +
                                    jours(40) + "}]}");
    banc.evenement("telegram",
                   R"({"ev": "conversations", "items": [{"id": "1", "unread": true}]})");

    const struct {
        const char* id;
        bool suivie;
    } cas[] = {
        {"s:1", true},  {"s:2", true},  {"s:3", true}, // unread, mentioned, a group
        {"s:4", false}, {"s:5", false},                // muted, private
        {"s:6", false}, {"s:7", true},                 // archived, read
        {"s:8", false}, {"s:9", false},                // spam, archived here
        {"s:10", true},                                // a mute that has ended
        {"m:1", true},  {"m:2", false}, {"m:3", true}, // old: unread, hidden by age, pinned
        {"t:1", false},                                // a service the server left out
    };
    // The result of trouverConv is dereferenced unchecked, so every id in the table has to be
    // found, including the archived, spam and unreported ones.
    for (const auto& [id, suivie] : cas)
        EXPECT_EQ(banc.depot->suivie(*banc.depot->trouverConv(id)), suivie) << id;
    // Seven conversations are followed, but "s:7" is read and drops out. "s:2" and "m:3" count
    // through their mentions, without the unread flag.
    EXPECT_EQ(banc.depot->nonLues(), 6u); // s:1, s:2, s:3, s:10, m:1, m:3
}

} // namespace
} // namespace causoir
