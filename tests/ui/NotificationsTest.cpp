// Desktop notifications and the unread count, offscreen against the real store, secret store
// and test server, with a notification service and a dock of the test's own on the test
// session bus.
#include "DockEssai.hpp"
#include "EcransConversations.hpp"
#include "ServiceNotificationsEssai.hpp"

#include <QTest>
#include <algorithm>
#include <boost/json/object.hpp>

namespace causoir {

namespace {

using namespace ecrans;
using essai::DockEssai;
using essai::ServiceNotificationsEssai;

const QString trousseau = QStringLiteral("notifications");

// A message of the server's, as another person or the user writes it on that service.
void arrivee(essai::ServeurTest& serveur, const char* svc, const char* conv, const char* id,
             boost::json::object item) {
    static std::int64_t temps = 4'000'000'000'000;
    item["id"] = id;
    item["conv"] = conv;
    item["time"] = ++temps;
    serveur.diffuser(
        {{"svc", svc}, {"ev", boost::json::object{{"ev", "message"}, {"item", item}}}});
}

// The titles and bodies of what the service was asked to show, in order.
QStringList montrees(const ServiceNotificationsEssai& service) {
    QStringList textes;
    for (const auto& recue : service.recues())
        textes.append(recue.titre + " | " + recue.corps);
    return textes;
}

} // namespace

class NotificationsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-notifications"); }

    // While the window is not active, a message from someone else in a followed conversation
    // shows a notification, one per conversation, replaced by the next; none for the user's
    // own messages, for a muted conversation, or once the window is active again. Clicking one
    // brings its thread.
    void horsDuPremierPlan_data() { enDeuxLangues(); }
    void horsDuPremierPlan() {
        QFETCH(QString, langue);
        ServiceNotificationsEssai service;
        QVERIFY(service.enService());
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);

        banc.app().appliquerPhase(Qt::ApplicationInactive);
        arrivee(serveur, "signal", "49920", "n1",
                {{"sender", "Karim Benali"}, {"text", "Tu viens au match ?"}});
        QTRY_COMPARE_WITH_TIMEOUT(service.recues().size(), 1, patienceMs);
        arrivee(serveur, "signal", "61077", "n2", {{"sender", "Hugo"}, {"text", "Gâteau prêt 🎂"}});
        arrivee(
            serveur, "whatsapp", "77114", "n3",
            {{"sender", "Sophie Lavoie"},
             {"attachments", boost::json::array{{{"media_id", "n3p"}, {"mime", "image/png"}}}}});
        arrivee(serveur, "signal", "49920", "n4", {{"from_me", true}, {"text", "J'arrive"}});
        arrivee(serveur, "messenger", "440190", "n5", {{"sender", "Julien"}, {"text", "Sortie ?"}});
        arrivee(serveur, "signal", "49920", "n6",
                {{"sender", "Karim Benali"}, {"text", "Ça commence à 19 h"}});
        QTRY_COMPARE_WITH_TIMEOUT(service.recues().size(), 4, patienceMs);
        // Messages applied in one batch reach the service in no particular order.
        QStringList recues = montrees(service);
        std::sort(recues.begin() + 1, recues.end());
        QCOMPARE(recues, (QStringList{
                             "Karim Benali | Tu viens au match ?",
                             "Famille Roy | Hugo : Gâteau prêt 🎂",
                             "Karim Benali | Ça commence à 19 h",
                             "Sophie Lavoie | " + traduit("📷 Photo"),
                         }));
        const auto karim = std::ranges::find(service.recues(), QString("Ça commence à 19 h"),
                                             &ServiceNotificationsEssai::Recue::corps);
        QCOMPARE(karim->remplace, service.recues().at(0).id);

        // Clicking brings the window forward on that thread, which the user now sees: on a
        // narrow window over the list (the settings sheet closes), on a wide one beside it, in
        // place of the thread shown there.
        QVERIFY(banc.redimensionner(390, 700));
        QVERIFY(banc.cliquer("boutonReglages"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.objet("reglagesView"), patienceMs);
        service.cliquer(std::ranges::find(service.recues(), QString("Famille Roy"),
                                          &ServiceNotificationsEssai::Recue::titre)
                            ->id);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("filView") && banc.texte("titreFil") == "Famille Roy" &&
                                     pileAuRepos(banc),
                                 patienceMs);
        QVERIFY(!banc.objet("reglagesView"));
        QVERIFY(!banc.item("listeConversations"));
        QVERIFY(banc.redimensionner(1024, 700));
        service.cliquer(karim->id);
        QTRY_VERIFY_WITH_TIMEOUT(banc.texte("titreFil") == "Karim Benali", patienceMs);
        QVERIFY(banc.item("listeConversations"));
        QCOMPARE(banc.objet("pile")->property("depth").toInt(), 1);
        banc.app().appliquerPhase(Qt::ApplicationActive);
        arrivee(serveur, "signal", "49920", "n7",
                {{"sender", "Karim Benali"}, {"text", "Alors ?"}});
        arrivee(serveur, "signal", "58213", "n8", {{"sender", "Léa Tremblay"}, {"text", "Coucou"}});
        QTRY_VERIFY_WITH_TIMEOUT(banc.app().depot().trouverConv("s:58213")->preview == "Coucou",
                                 patienceMs);
        QCOMPARE(service.recues().size(), 4);
    }

    // The window's title and the docks show how many followed conversations are unread.
    void compteDesNonLues() {
        DockEssai dock;
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);

        // Léa, Famille Roy and Maman; the muted groups are left out.
        QTRY_COMPARE_WITH_TIMEOUT(banc.fenetre().title(), "Causoir (3)", patienceMs);
        QTRY_COMPARE(dock.dernierNombre(), 3);
        arrivee(serveur, "signal", "49920", "c1", {{"sender", "Karim Benali"}, {"text", "Allô"}});
        arrivee(serveur, "messenger", "440190", "c2", {{"sender", "Julien"}, {"text", "Vélo ?"}});
        QTRY_COMPARE_WITH_TIMEOUT(banc.fenetre().title(), "Causoir (4)", patienceMs);
        QTRY_COMPARE(dock.dernierNombre(), 4);
        QCOMPARE(dock.recues().back().first, "application://causoir.desktop");
        QVERIFY(dock.recues().back().second.value("count-visible").toBool());

        // Reading them brings the count down to none, and the title to the name alone.
        for (const char* conv : {"s:49920", "s:58213", "s:61077", "5145550101"}) {
            QVERIFY(banc.presser(QStringLiteral("ligneConv-") + conv));
            QTRY_VERIFY_WITH_TIMEOUT(banc.item("filView") && pileAuRepos(banc), patienceMs);
            QVERIFY(banc.cliquer("boutonRetour"));
            QTRY_VERIFY_WITH_TIMEOUT(!banc.item("filView") && pileAuRepos(banc), patienceMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(banc.fenetre().title(), "Causoir", patienceMs);
        QTRY_COMPARE(dock.dernierNombre(), 0);
        QVERIFY(!dock.recues().back().second.value("count-visible").toBool());

        // The docks hear of the count when it changes, not of every change of the list: the
        // muted group's message comes first and counts for nothing.
        const auto avant = dock.recues().size();
        arrivee(serveur, "messenger", "440190", "c3", {{"sender", "Julien"}, {"text", "Ça roule"}});
        QTRY_VERIFY_WITH_TIMEOUT(banc.app().depot().trouverConv("m:440190")->preview == "Ça roule",
                                 patienceMs);
        QCoreApplication::processEvents();
        arrivee(serveur, "signal", "49920", "c4", {{"sender", "Karim Benali"}, {"text", "Bon"}});
        QTRY_COMPARE_WITH_TIMEOUT(dock.dernierNombre(), 1, patienceMs);
        QCOMPARE(dock.recues().size(), avant + 1);
    }
};

} // namespace causoir

QTEST_MAIN(causoir::NotificationsTest)
#include "NotificationsTest.moc"
