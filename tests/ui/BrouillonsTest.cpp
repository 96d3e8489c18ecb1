// Drafts: what is typed in a thread's composer, kept per conversation while the app runs,
// offscreen against the real store, secret store and test server.
#include "EcransConversations.hpp"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("brouillons");
const QString brouillon =
    QStringLiteral("Je t'appelle après le souper, promis 🙂 — Noël à Québec");

// From the list, through the row's press action, until the thread's composer is there.
bool ouvrir(BancEcrans& banc, const QString& conv) {
    return QTest::qWaitFor([&] { return banc.item("ligneConv-" + conv); }, patienceMs) &&
           banc.presser("ligneConv-" + conv) &&
           QTest::qWaitFor([&] { return banc.item("champMessage") && pileAuRepos(banc); },
                           patienceMs);
}

// Back to the list with the keyboard's back action.
bool revenir(BancEcrans& banc) {
    QTest::keyClick(&banc.fenetre(), Qt::Key_Escape);
    return QTest::qWaitFor([&] { return !banc.item("filView") && pileAuRepos(banc); }, patienceMs);
}

// Types into the composer of the open thread, after what it holds.
bool ecrire(BancEcrans& banc, const QString& texte) {
    if (!banc.cliquer("champMessage"))
        return false;
    QTest::keyClick(&banc.fenetre(), Qt::Key_End, Qt::ControlModifier);
    banc.saisir(texte);
    return true;
}

// The files under the app's own settings, data and caches folders that hold `texte`.
QStringList fichiersContenant(const QString& texte) {
    QStringList trouves;
    for (const auto lieu :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericCacheLocation}) {
        QDirIterator fichiers(QStandardPaths::writableLocation(lieu), QDir::Files | QDir::Hidden,
                              QDirIterator::Subdirectories);
        while (fichiers.hasNext()) {
            QFile fichier(fichiers.next());
            if (fichier.open(QIODevice::ReadOnly) && fichier.readAll().contains(texte.toUtf8()))
                trouves.append(fichier.fileName());
        }
    }
    return trouves;
}

} // namespace

class BrouillonsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-brouillons"); }

    // Each conversation keeps its own text when the user leaves its thread and finds it again
    // on coming back; sending clears it.
    void parConversation_data() { enDeuxLangues(); }
    void parConversation() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        banc.app().appliquerPhase(Qt::ApplicationActive);

        QVERIFY(ouvrir(banc, "s:58213"));
        QVERIFY(ecrire(banc, brouillon));
        QVERIFY(revenir(banc));
        QVERIFY(ouvrir(banc, "w:77114"));
        QCOMPARE(banc.texte("champMessage"), QString());
        QVERIFY(ecrire(banc, "Oui"));
        QVERIFY(revenir(banc));

        QVERIFY(ouvrir(banc, "s:58213"));
        QCOMPARE(banc.texte("champMessage"), brouillon);
        QVERIFY(banc.item("boutonEnvoyer")->isEnabled());
        for (const int largeur : {320, 390, 1024}) {
            banc.fenetre().setWidth(largeur);
            // Up to the window's right edge, whether it covers the list or stands beside it.
            const auto* fil = banc.item("filView");
            QTRY_COMPARE(fil->mapToScene(QPointF(fil->width(), 0)).x(), largeur);
            banc.capturer(QStringLiteral("fil-brouillon-%1-%2").arg(langue).arg(largeur));
        }

        // The text goes on where it stopped; sending it leaves nothing behind.
        QVERIFY(ecrire(banc, " !"));
        QCOMPARE(banc.texte("champMessage"), brouillon + " !");
        QVERIFY(banc.presser("boutonEnvoyer"));
        QCOMPARE(banc.texte("champMessage"), QString());
        QVERIFY(revenir(banc));
        QVERIFY(ouvrir(banc, "s:58213"));
        QCOMPARE(banc.texte("champMessage"), QString());
        QVERIFY(revenir(banc));
        QVERIFY(ouvrir(banc, "w:77114"));
        QCOMPARE(banc.texte("champMessage"), "Oui");
    }

    // Signing out forgets every draft: after pairing again the composer is empty. No draft
    // reaches the app's files, before or after the app ends.
    void oubliesALaDeconnexion() {
        essai::ServeurTest serveur({});
        {
            BancEcrans banc(trousseau, configPour(serveur));
            banc.app().appliquerPhase(Qt::ApplicationActive);
            QVERIFY(ouvrir(banc, "s:58213"));
            QVERIFY(ecrire(banc, brouillon));
            QVERIFY(revenir(banc));
            QCOMPARE(fichiersContenant(brouillon), QStringList());

            banc.app().depotQml().oublier();
            QTRY_VERIFY(banc.item("jumelageView"));
            banc.app().depotQml().adopter(configPour(serveur));
            QVERIFY(ouvrir(banc, "s:58213"));
            QCOMPARE(banc.texte("champMessage"), QString());
            QVERIFY(ecrire(banc, brouillon));
        }
        QCOMPARE(fichiersContenant(brouillon), QStringList());
    }
};

} // namespace causoir

QTEST_MAIN(causoir::BrouillonsTest)
#include "BrouillonsTest.moc"
