// The application's phases on a desktop, offscreen against the real store, secret store and
// test server: the connection outlives the focus, read marks follow it.
#include "EcransConversations.hpp"
#include "model/LectureJson.hpp"

#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("premier-plan");

// The messages named by the read marks the server received for that conversation (its
// identifier as the service knows it).
QStringList marquesLues(essai::ServeurTest& serveur, std::string_view conv) {
    QStringList marques;
    for (const auto& trame : serveur.clients().trames()) {
        const auto* cmd = trame.if_contains("cmd");
        if (cmd && cmd->is_object() && chaine(cmd->get_object(), "cmd") == "read" &&
            chaine(cmd->get_object(), "conv") == conv)
            marques.append(QString::fromStdString(chaine(cmd->get_object(), "msg")));
    }
    return marques;
}

// Whether the server received a request for that conversation's messages.
bool demandes(essai::ServeurTest& serveur, std::string_view conv) {
    return std::ranges::any_of(serveur.clients().trames(), [&](const auto& trame) {
        const auto* cmd = trame.if_contains("cmd");
        return cmd && cmd->is_object() && chaine(cmd->get_object(), "cmd") == "messages" &&
               chaine(cmd->get_object(), "conv") == conv;
    });
}

} // namespace

class PremierPlanTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-premier-plan"); }

    // Started minimised, never shown: connected all the same, so notifications come.
    void unDemarrageEnArrierePlanSeBranche() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        banc.app().appliquerPhase(Qt::ApplicationHidden);
        auto& depot = banc.app().depot();
        QTRY_COMPARE_WITH_TIMEOUT(*depot.etatLien(), EtatLien::branche, patienceMs);
        QVERIFY(!*depot.premierPlan());
    }

    // Another window takes the focus while a thread is open: still connected, not in the
    // foreground, and a message arriving in that thread stays unread with no read mark. The
    // focus coming back marks it read.
    void leFocusPerduPuisRetrouve() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        auto& depot = banc.app().depot();
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("ligneConv-s:49920"), patienceMs);
        QVERIFY(banc.presser("ligneConv-s:49920"));
        QTRY_VERIFY_WITH_TIMEOUT(depot.messages()->contains("s:49920"), patienceMs);
        const auto connexion = depot.connexion();

        banc.app().appliquerPhase(Qt::ApplicationInactive);
        QVERIFY(!*depot.premierPlan());
        QCOMPARE(depot.connexion(), connexion);
        serveur.diffuser({{"svc", "signal"},
                          {"ev",
                           {{"ev", "message"},
                            {"item",
                             {{"id", "focus1"},
                              {"conv", "49920"},
                              {"time", 4'100'000'000'000},
                              {"sender", "Karim Benali"},
                              {"text", "Tu es là ? 🏒"}}}}}});
        QTRY_VERIFY_WITH_TIMEOUT(depot.trouverConv("s:49920")->unread, patienceMs);
        QCOMPARE(*depot.etatLien(), EtatLien::branche);
        // A command sent after it has reached the server: so would a read mark have.
        depot.demanderMessages("s:58213");
        QTRY_VERIFY_WITH_TIMEOUT(demandes(serveur, "58213"), patienceMs);
        QVERIFY(!marquesLues(serveur, "49920").contains("focus1"));

        banc.app().appliquerPhase(Qt::ApplicationActive);
        QVERIFY(!depot.trouverConv("s:49920")->unread);
        QTRY_VERIFY_WITH_TIMEOUT(marquesLues(serveur, "49920").contains("focus1"), patienceMs);
        QCOMPARE(depot.connexion(), connexion);
    }
};

} // namespace causoir

QTEST_MAIN(causoir::PremierPlanTest)
#include "PremierPlanTest.moc"
