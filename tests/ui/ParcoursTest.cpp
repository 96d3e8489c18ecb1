// The whole journey through the app, offscreen, against the real store, secret store and test
// server: pair, walk the list with the keyboard, read and write in a thread, go back, open the
// settings, sign out.
#include "EcransConversations.hpp"

#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("parcours");
const QString codeServeur = QStringLiteral("246810");

// The name of the item that holds the keyboard focus, or of its nearest named ancestor.
QString focalise(BancEcrans& banc) {
    for (auto* item = banc.fenetre().activeFocusItem(); item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            return item->objectName();
    return {};
}

// Tabs until a control whose name begins with `prefixe` holds the focus.
bool tabulerJusqua(BancEcrans& banc, const QString& prefixe) {
    for (int essai = 0; essai < 30; ++essai) {
        if (focalise(banc).startsWith(prefixe))
            return true;
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
    }
    return false;
}

} // namespace

class ParcoursTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-parcours"); }

    void parcoursComplet() {
        essai::ServeurTest serveur({});
        serveur.etat().definirCodeJumelage(codeServeur.toStdString());
        BancEcrans banc(trousseau);
        banc.app().appliquerPhase(Qt::ApplicationActive);

        QVERIFY(banc.taper("champAdresse", QString::fromStdString(serveur.adresse())));
        QVERIFY(banc.taper("champCode", codeServeur));
        QVERIFY(banc.cliquer("boutonContinuer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), patienceMs);
        QVERIFY(banc.cliquer("boutonConfirmer"));
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);
        QVERIFY(banc.nomsManquants().isEmpty());

        // The rows come one after the other in the focus chain, in the list's order; Enter
        // opens the focused one.
        QVERIFY(tabulerJusqua(banc, "ligneConv-"));
        QCOMPARE(focalise(banc), "ligneConv-" + lignes(banc).at(0));
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QCOMPARE(focalise(banc), "ligneConv-" + lignes(banc).at(1));
        QTest::keyClick(&banc.fenetre(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("filView") && banc.texte("titreFil") == "Famille Roy",
                                 patienceMs);

        QVERIFY(tabulerJusqua(banc, "champMessage"));
        banc.saisir(QStringLiteral("J'apporte les chandelles"));
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QCOMPARE(focalise(banc), "boutonEnvoyer");
        QTest::keyClick(&banc.fenetre(), Qt::Key_Space);
        const auto dernier = [&] {
            const auto textes = colonne(banc.objet("listeMessages"), "texte");
            return textes.isEmpty() ? QString() : textes.back();
        };
        QTRY_COMPARE_WITH_TIMEOUT(dernier(), "J'apporte les chandelles", patienceMs);
        QCOMPARE(focalise(banc), "champMessage");
        QTRY_COMPARE_WITH_TIMEOUT(colonne(banc.objet("listeMessages"), "statut").back(), "",
                                  patienceMs);
        QVERIFY(banc.nomsManquants().isEmpty());

        QTest::keyClick(&banc.fenetre(), Qt::Key_Escape);
        QTRY_VERIFY(!banc.item("filView") && banc.item("ligneConv-s:61077"));
        QCOMPARE(lignes(banc).at(0), "s:58213");

        QVERIFY(banc.presser("boutonReglages"));
        QTRY_VERIFY(banc.objet("reglagesView"));
        QVERIFY(banc.presser("boutonDeconnecter"));
        QTRY_VERIFY(banc.objet("confirmationDeconnexion"));
        QVERIFY(banc.presser("boutonConfirmerDeconnexion"));
        QTRY_VERIFY(banc.item("jumelageView"));
        QVERIFY(!banc.stocke());
        QCOMPARE(banc.texte("erreurJumelage"), QString());
        QVERIFY(banc.textesVisibles().contains(traduit("Continuer")));
    }
};

} // namespace causoir

QTEST_MAIN(causoir::ParcoursTest)
#include "ParcoursTest.moc"
