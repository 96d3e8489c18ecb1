// The search field of the conversation list, offscreen against the real store, secret store
// and test server.
#include "EcransConversations.hpp"

#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("recherche");

bool champActif(const BancEcrans& banc) {
    const auto* champ = banc.item(QStringLiteral("champRecherche"));
    return champ && champ->hasActiveFocus();
}

} // namespace

class RechercheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-recherche"); }

    // "/" or Ctrl+F reach the field; the list narrows as the user types, case and accents
    // aside, within the chosen chip; nothing found says so; Escape gives the whole list back.
    void parNomEtApercu_data() { enDeuxLangues(); }
    void parNomEtApercu() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);
        const QStringList toutes = lignes(banc);
        QCOMPARE(banc.item("champRecherche")->property("placeholderText").toString(),
                 traduit("Rechercher"));
        QVERIFY(banc.nomsManquants().isEmpty());

        QTest::keyClick(&banc.fenetre(), Qt::Key_Slash, Qt::NoModifier);
        QVERIFY(champActif(banc));
        QCOMPARE(banc.texte("champRecherche"), QString());
        banc.saisir("LEA TREM");
        QTRY_COMPARE(lignes(banc), QStringList{"s:58213"});
        QTest::keyClick(&banc.fenetre(), Qt::Key_Escape);
        QCOMPARE(banc.texte("champRecherche"), QString());
        QTRY_COMPARE(lignes(banc), toutes);

        // The club is large: under "Groupes" only.
        QVERIFY(banc.cliquer("puce-tout"));
        QVERIFY(!champActif(banc));
        QTest::keyClick(&banc.fenetre(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(champActif(banc));
        banc.saisir("vélo");
        QTRY_COMPARE(lignes(banc), QStringList());
        QCOMPARE(banc.texte("etatVide"),
                 traduit("Aucune conversation ne correspond à ta recherche"));
        for (const int largeur : {320, 390, 1024}) {
            QVERIFY(banc.redimensionner(largeur, 700));
            banc.capturer(QStringLiteral("recherche-vide-%1-%2").arg(langue).arg(largeur));
        }
        QVERIFY(banc.presser("puce-groupes"));
        QTRY_COMPARE(lignes(banc), QStringList{"m:440190"});
        for (const int largeur : {320, 390, 1024}) {
            QVERIFY(banc.redimensionner(largeur, 700));
            banc.capturer(QStringLiteral("recherche-%1-%2").arg(langue).arg(largeur));
        }
    }

    // In a thread's composer "/" is text, also when the list stays beside the thread and its
    // search field could take it; Ctrl+F still reaches the field there.
    void laBarreObliqueDansUnFil() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("ligneConv-s:58213"), patienceMs);
        for (const auto& [largeur, conv] : {std::pair{390, "s:58213"}, {1024, "s:49920"}}) {
            QVERIFY(banc.redimensionner(largeur, 700));
            QVERIFY(banc.presser(QStringLiteral("ligneConv-") + conv));
            QTRY_VERIFY_WITH_TIMEOUT(banc.item("champMessage") && pileAuRepos(banc), patienceMs);
            QVERIFY(banc.cliquer("champMessage"));
            banc.saisir("1/2");
            QCOMPARE(banc.texte("champMessage"), "1/2");
            QVERIFY(!champActif(banc));
            QTest::keyClick(&banc.fenetre(), Qt::Key_Escape);
            QTRY_VERIFY_WITH_TIMEOUT(!banc.item("champMessage"), patienceMs);
        }
        QVERIFY(banc.presser("ligneConv-s:58213"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("champMessage"), patienceMs);
        QVERIFY(banc.cliquer("champMessage"));
        QTest::keyClick(&banc.fenetre(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(champActif(banc));
    }
};

} // namespace causoir

QTEST_MAIN(causoir::RechercheTest)
#include "RechercheTest.moc"
