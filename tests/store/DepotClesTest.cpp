/*
 * Checks which keys the store announces to its keyed observers for each operation, and which
 * stretch of a thread it says has changed. Each case builds a fresh bench, fills it with the same
 * small state, and only then subscribes, so nothing from the filling is recorded. The operation
 * under test then runs, and all the notifications seen are compared with the expected ones. A
 * missing, repeated or unexpected notification therefore fails the case just as a wrong key does.
 */
#include "store/BancDepot.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace causoir {
namespace {

// Per keyed field, what each notification said: "*" for the whole table, else its keys sorted.
using Vues = std::map<std::string, std::vector<std::vector<std::string>>>;

// Subscribes to five keyed fields and logs each notification under the field's name. A field that
// stays silent gets no entry at all, so an expected map need only name the fields that change. The
// callbacks hold this object's address, so it must stay where it was built while they are
// subscribed.
class Observations {
public:
    explicit Observations(const Depot& depot) {
        suivre("convs", depot.convs());
        suivre("messages", depot.messages());
        suivre("avatars", depot.avatars());
        suivre("medias", depot.medias());
        suivre("echecsMedias", depot.echecsMedias());
    }
    // Declared before abonnements_, so it is destroyed after the subscriptions whose callbacks
    // write into it.
    Vues vues;

private:
    // The name is captured by value: the parameter refers to a string built for the call from a
    // literal, gone long before the first notification.
    template <class ChampObserve> void suivre(const std::string& nom, const ChampObserve& champ) {
        abonnements_.push_back(champ.observerCles([this, nom](const ClesChangees& changees) {
            // A change of the whole table is logged as the single entry "*" and returns before the
            // keys are read.
            if (changees.toutes()) {
                vues[nom].push_back({"*"});
                return;
            }
            // Sorting makes the log independent of the order in which the store lists its keys.
            // Each notification adds its own list, so the same key announced twice gives two
            // entries and not one.
            const std::set<std::string> triees(changees.cles().begin(), changees.cles().end());
            vues[nom].push_back({triees.begin(), triees.end()});
        }));
    }
    std::vector<Abonnement> abonnements_;
};

// Two unread Signal conversations, the thread of the first, an avatar, a known and a
// failed media.
void remplir(BancDepot& banc) {
    // The times matter to the cases: the summary of "s:1" stands at 10 and that of "s:2" at 20,
    // and only "s:1" has a thread.
    banc.evenement("signal", R"({"ev": "conversations", "items": [
        {"id": "1", "time": 10, "unread": 1}, {"id": "2", "time": 20, "unread": 1}]})");
    banc.evenement("signal", R"({"ev": "messages", "conv": "1", "items": [
        {"id": "a", "conv": "1", "time": 5}, {"id": "b", "conv": "1", "time": 10}]})");
    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": "/av/1"})");
    banc.evenement("signal", R"({"ev": "media", "media_id": "m", "path": "/m"})");
    // A media event without a path counts as a failure, so "s:n" starts out in echecsMedias.
    banc.evenement("signal", R"({"ev": "media", "media_id": "n"})");
}

// One operation and everything it should announce. An empty attendu means that none of the
// observed fields may notify.
struct Cas {
    const char* nom;
    std::function<void(BancDepot&)> agir;
    Vues attendu;
};

TEST(DepotCles, ChaqueOperationDitLesClesQuElleAChangees) {
    // Only the pointer is captured, which is enough because the cases pass string literals, and
    // these last as long as the program.
    const auto evenement = [](const char* json) {
        return [json](BancDepot& banc) { banc.evenement("signal", json); };
    };
    // Names the media that failed in remplir, by its qualified id, so the retry has a failure to
    // clear.
    const Piece echouee{.mediaId = "s:n", .key = "k", .mime = "image/png"};
    // In the expected maps the outer list holds notifications and the inner one keys: {{"s:1"}} is
    // one notification with one key. A message at 30 for "s:2" moves its summary from 20 and is
    // announced, while one at 1 is older than the summary, has no held thread to join, and so
    // announces nothing.
    const std::vector<Cas> cas{
        {"un message dans un fil tenu",
         evenement(R"({"ev": "message", "item": {"id": "c", "conv": "1", "time": 30}})"),
         {{"messages", {{"s:1"}}}, {"convs", {{"s:1"}}}}},
        {"un message sans fil tenu",
         evenement(R"({"ev": "message", "item": {"id": "c", "conv": "2", "time": 30}})"),
         {{"convs", {{"s:2"}}}}},
        {"un message plus ancien que le résumé",
         evenement(R"({"ev": "message", "item": {"id": "c", "conv": "2", "time": 1}})"),
         {}},
        {"le même message",
         evenement(R"({"ev": "message", "item": {"id": "b", "conv": "1",
            "time": 10}})"),
         {}},
        {"une page récente",
         evenement(R"({"ev": "messages", "conv": "2", "items": [
            {"id": "x", "time": 3}]})"),
         {{"messages", {{"s:2"}}}}},
        {"une page plus ancienne",
         evenement(R"({"ev": "messages", "conv": "1", "older": 1,
            "items": [{"id": "z", "time": 1}]})"),
         {{"messages", {{"s:1"}}}}},
        {"une conversation",
         evenement(R"({"ev": "conversation", "item": {"id": "2",
            "time": 40}})"),
         {{"convs", {{"s:2"}}}}},
        {"une conversation archivée",
         evenement(R"({"ev": "conversation", "item": {"id": "1",
            "archived": 1}})"),
         {{"convs", {{"s:1"}}}}},
        {"une conversation supprimée",
         evenement(R"({"ev": "deleted", "conv": "1"})"),
         {{"convs", {{"s:1"}}}, {"messages", {{"s:1"}}}}},
        {"un avatar",
         evenement(R"({"ev": "avatar", "conv": "2", "path": "/av/2"})"),
         {{"avatars", {{"s:2"}}}}},
        {"le même avatar", evenement(R"({"ev": "avatar", "conv": "1", "path": "/av/1"})"), {}},
        {"un média reçu après un échec",
         evenement(R"({"ev": "media", "media_id": "n", "path": "/n"})"),
         {{"medias", {{"s:n"}}}, {"echecsMedias", {{"s:n"}}}}},
        {"un média en échec",
         evenement(R"({"ev": "media", "media_id": "o"})"),
         {{"echecsMedias", {{"s:o"}}}}},
        {"une nouvelle tentative",
         [&](BancDepot& banc) { banc.depot->reessayerMedia(echouee); },
         {{"echecsMedias", {{"s:n"}}}}},
        {"un texte envoyé",
         [](BancDepot& banc) { banc.depot->envoyerTexte("s:2", "Salut 👋"); },
         {{"messages", {{"s:2"}}}}},
        {"une lecture",
         [](BancDepot& banc) { banc.depot->marquerLu("s:2"); },
         {{"convs", {{"s:2"}}}}},
        // Lists replaced wholesale, a service unpaired and sign-out: observers rebuild.
        {"une liste de conversations",
         evenement(R"({"ev": "conversations", "items": [{"id": "1", "time": 10}]})"),
         {{"convs", {{"*"}}}}},
        {"un service désappairé",
         evenement(R"({"ev": "state", "state": "unpaired"})"),
         {{"convs", {{"*"}}}}},
        {"la déconnexion",
         [](BancDepot& banc) { banc.depot->oublier(); },
         {{"convs", {{"*"}}},
          {"messages", {{"*"}}},
          {"avatars", {{"*"}}},
          {"medias", {{"*"}}},
          {"echecsMedias", {{"*"}}}}},
    };
    for (const auto& [nom, agir, attendu] : cas) {
        BancDepot banc;
        banc.brancher();
        remplir(banc);
        const Observations observations(*banc.depot);
        agir(banc);
        EXPECT_EQ(observations.vues, attendu) << nom;
    }
}

// The "sent" event carries only the temporary id, not the conversation, so the store has to find
// the thread that holds the message.
TEST(DepotCles, UnEchecDEnvoiDitLeFilQuiLeTient) {
    BancDepot banc;
    remplir(banc);
    banc.depot->envoyerTexte("s:2", "Ça part ?");
    const auto tmpId = banc.fil("s:2").back().tmpId;
    const Observations observations(*banc.depot);
    banc.evenement("signal", R"({"ev": "sent", "ok": false, "tmp_id": ")" + tmpId + R"("})");
    // The second, identical failure leaves the message as it was, which is why just one
    // notification is expected below.
    banc.evenement("signal", R"({"ev": "sent", "ok": false, "tmp_id": ")" + tmpId + R"("})");
    EXPECT_EQ(observations.vues, (Vues{{"messages", {{"s:2"}}}}));
    EXPECT_EQ(banc.fil("s:2").back().status, "ÉCHEC");
}

// Reads each Etendue as three positions: the first index touched, the end of the touched stretch
// before the change, and its end after. Appending to two messages gives {2, 2, 3}, putting two
// older ones in front gives {0, 0, 2}, and rewriting the last gives {1, 2, 2}.
TEST(DepotCles, LesFilsDisentOuIlsOntChange) {
    const auto evenement = [](const char* json) {
        return [json](BancDepot& banc) { banc.evenement("signal", json); };
    };
    struct CasEtendue {
        const char* nom;
        std::function<void(BancDepot&)> agir;
        std::optional<Etendue> attendue;
    };
    // The thread of "s:1" holds a (5) and b (10).
    const std::vector<CasEtendue> cas{
        {"un nouveau message au bout",
         evenement(R"({"ev": "message", "item": {"id": "c", "conv": "1", "time": 30}})"),
         Etendue{2, 2, 3}},
        {"un message entre les deux",
         evenement(R"({"ev": "message", "item": {"id": "c", "conv": "1", "time": 7}})"),
         Etendue{1, 1, 2}},
        {"une page plus ancienne", evenement(R"({"ev": "messages", "conv": "1", "older": 1,
            "items": [{"id": "y", "time": 1}, {"id": "z", "time": 2}]})"),
         Etendue{0, 0, 2}},
        {"une page récente qui modifie le dernier",
         evenement(R"({"ev": "messages", "conv": "1", "items": [
            {"id": "b", "time": 10, "text": "modifié"}]})"),
         Etendue{1, 2, 2}},
        {"un envoi", [](BancDepot& banc) { banc.depot->envoyerTexte("s:1", "Ça roule ?"); },
         Etendue{2, 2, 3}},
        {"un fil nouveau", evenement(R"({"ev": "messages", "conv": "2", "items": [
            {"id": "x", "time": 3}]})"),
         std::nullopt},
    };
    for (const auto& [nom, agir, attendue] : cas) {
        BancDepot banc;
        banc.brancher();
        remplir(banc);
        std::vector<std::optional<Etendue>> vues;
        const auto abonnement =
            banc.depot->messages().observerCles([&](const ClesChangees& changees) {
                // A failed ASSERT here leaves only the callback, not the test; vues then stays
                // short and the comparison after agir fails as well.
                ASSERT_FALSE(changees.toutes()) << nom;
                for (const auto& cle : changees.cles())
                    vues.push_back(changees.etendue(cle));
            });
        agir(banc);
        // The expected list always has one element. For a new thread that element is nullopt: the
        // key is announced once, but without a stretch, which differs from no notification at all.
        EXPECT_EQ(vues, std::vector<std::optional<Etendue>>{attendue}) << nom;
    }
}

} // namespace
} // namespace causoir
