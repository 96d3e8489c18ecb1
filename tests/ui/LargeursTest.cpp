// The screens at the widths people use them: a small phone (320 × 568), a large one
// (390 × 844) and a desktop window (1024 × 768), in both languages, with captures of each.
#include "EcransConversations.hpp"

#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("largeurs");
// Léa Tremblay: a picture, emoji in the texts and a reaction.
const QString conv = QStringLiteral("s:58213");

void tailles() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    for (const QString& langue : {QStringLiteral("fr"), QStringLiteral("en")})
        for (const auto& [largeur, hauteur] : {std::pair{320, 568}, {390, 844}, {1024, 768}})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(langue).arg(largeur)))
                << langue << largeur << hauteur;
}

// The row of `tailles` under test.
struct Taille {
    QString langue;
    int largeur;
    int hauteur;

    // The name of a screen's capture at this size.
    QString capture(const char* ecran) const {
        return QStringLiteral("%1-%2-%3").arg(QLatin1String(ecran), langue).arg(largeur);
    }
};

Taille taille() {
    QFETCH(QString, langue);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    return {langue, largeur, hauteur};
}

// The item's rectangle in the window.
QRectF cadre(const QQuickItem* item) {
    return item ? item->mapRectToScene(item->boundingRect()) : QRectF();
}

} // namespace

class LargeursTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-largeurs"); }
    void cleanupTestCase() { qInfo("captures: %s", qPrintable(BancEcrans::repertoireCaptures())); }

    // The pairing form stays 600 points wide at most, centred; while the server is being
    // reached, "Continuer" shows its spinner inside it.
    void jumelage_data() { tailles(); }
    void jumelage() {
        const Taille t = taille();
        essai::ServeurTest serveur({});
        serveur.definirComportement({.accueil = essai::Accueil::tlsBloque});
        BancEcrans banc(trousseau, std::nullopt, t.langue);
        QVERIFY(banc.redimensionner(t.largeur, t.hauteur));
        const QRectF champ = cadre(banc.item("champAdresse"));
        QVERIFY(champ.width() <= 600);
        QVERIFY(std::abs(champ.center().x() - t.largeur / 2.0) < 1);
        banc.capturer(t.capture("jumelage"));

        QVERIFY(banc.taper("champAdresse", QString::fromStdString(serveur.adresse())));
        QVERIFY(banc.taper("champCode", QStringLiteral("042917")));
        // On a short window the button is below the fold: up to it, as a finger would.
        auto* defilement = banc.item("boutonContinuer");
        while (defilement && !defilement->inherits("QQuickFlickable"))
            defilement = defilement->parentItem();
        QVERIFY(defilement);
        defilement->setProperty(
            "contentY",
            std::max(0.0, defilement->property("contentHeight").toReal() - defilement->height()));
        QVERIFY(cadre(banc.item("boutonContinuer")).bottom() <= t.hauteur);
        QVERIFY(banc.cliquer("boutonContinuer"));
        QTRY_VERIFY(banc.item("indicateurBouton"));
        const QRectF bouton = cadre(banc.item("boutonContinuer"));
        QVERIFY(bouton.contains(cadre(banc.item("indicateurBouton"))));
        banc.capturer(t.capture("jumelage-attente"));
    }

    // From 900 points wide the list stays on the left, 360 wide, and the thread opens beside
    // it without a back button; narrower, the thread covers the list, as on a phone. Escape
    // closes the thread either way. Bubbles stay within about 70 % of the thread, 560 at most.
    // A text the server refuses keeps its failure line and retry inside the thread.
    void listeEtFil_data() { tailles(); }
    void listeEtFil() {
        const Taille t = taille();
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), t.langue);
        QVERIFY(banc.redimensionner(t.largeur, t.hauteur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);
        QCOMPARE(banc.texte("aucunFilChoisi").isEmpty(), t.largeur < 900);
        banc.capturer(t.capture("liste"));

        // With the pointer, so that the keyboard is on the row.
        QVERIFY(banc.cliquer("ligneConv-" + conv));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("filView") && pileAuRepos(banc), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!colonne(banc.objet("listeMessages"), "identifiant").isEmpty(),
                                 patienceMs);
        QCOMPARE(QString::fromStdString(banc.app().depot().ouverte()->value_or("")), conv);
        const bool coteACote = t.largeur >= 900;
        const QRectF fil = cadre(banc.item("filView"));
        if (coteACote) {
            QCOMPARE(cadre(banc.item("listeConversations")).width(), 360);
            QVERIFY(fil.left() > 360);
            QVERIFY(banc.item("ligneConv-" + conv));
            QVERIFY(banc.item("ligneConv-" + conv)->property("ouverte").toBool());
            QVERIFY(!banc.item("boutonRetour"));
        } else {
            QCOMPARE(fil.width(), t.largeur);
            QVERIFY(!banc.item("listeConversations"));
            QVERIFY(banc.item("boutonRetour"));
        }
        for (auto* texte : descendants(banc.item("listeMessages"), "texteBulle"))
            QVERIFY(texte->width() + 24 <= std::min(560.0, std::max(0.7 * fil.width(), 280.0)));
        QTRY_VERIFY_WITH_TIMEOUT(imagePrete(banc, "s:58213-902"), patienceMs);
        banc.capturer(t.capture("fil"));

        QVERIFY(banc.cliquer("champMessage"));
        banc.saisir("Pas parti #échec");
        QVERIFY(banc.presser("boutonEnvoyer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonReessayerEnvoi"), patienceMs);
        QTRY_VERIFY(banc.item("listeMessages")->property("atYEnd").toBool());
        QVERIFY(cadre(banc.item("boutonReessayerEnvoi")).right() <= fil.right());
        banc.capturer(t.capture("fil-echec"));

        QTest::keyClick(&banc.fenetre(), Qt::Key_Escape);
        QTRY_VERIFY(!banc.item("filView"));
        QVERIFY(banc.item("listeConversations"));
        QTRY_VERIFY(!banc.app().depot().ouverte()->has_value());
    }

    // A picture the server lost keeps its symbol and retry inside the thread.
    void imagePerdue_data() { tailles(); }
    void imagePerdue() {
        const Taille t = taille();
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), t.langue);
        QVERIFY(banc.redimensionner(t.largeur, t.hauteur));
        QVERIFY(ouvrirFil(banc, "w:77114"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("reessayerImage") && imagePrete(banc, "w:77114-40"),
                                 patienceMs);
        QTRY_VERIFY(banc.item("listeMessages")->property("atYEnd").toBool());
        const QRectF fil = cadre(banc.item("filView"));
        for (const char* nom : {"reessayerImage", "symboleImageNonRecue"})
            QVERIFY(fil.contains(cadre(banc.item(nom))));
        banc.capturer(t.capture("fil-image-perdue"));
    }

    // The settings sheet keeps its rows 600 points wide at most; the link state's dot stays
    // beside its text; the language segments are never cut. The sign-out confirmation too.
    void reglages_data() { tailles(); }
    void reglages() {
        const Taille t = taille();
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), t.langue);
        QVERIFY(banc.redimensionner(t.largeur, t.hauteur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QVERIFY(banc.cliquer("boutonReglages"));
        QTRY_VERIFY(banc.objet("reglagesView"));
        QTRY_COMPARE(banc.texte("etatLien"), traduit("Connecté à ton serveur Causoir"));

        const QRectF point = cadre(banc.item("pointEtat"));
        const QRectF etat = cadre(banc.item("etatLien"));
        QVERIFY(etat.left() - point.right() <= 12);
        QVERIFY(std::abs(etat.center().y() - point.center().y()) < etat.height());
        for (const char* valeur : {"auto", "fr", "en"}) {
            const auto* texte = banc.item(QStringLiteral("segment-") + valeur)
                                    ->property("contentItem")
                                    .value<QQuickItem*>();
            QVERIFY(texte->property("contentWidth").toReal() <= texte->width());
            QVERIFY(!texte->property("truncated").toBool());
        }
        QVERIFY(cadre(banc.item("etatLien")).right() - cadre(banc.item("pointEtat")).left() <= 600);
        banc.capturer(t.capture("reglages"));

        QVERIFY(banc.presser("boutonDeconnecter"));
        QTRY_VERIFY(banc.objet("confirmationDeconnexion"));
        banc.capturer(t.capture("deconnexion"));
    }
};

} // namespace causoir

QTEST_MAIN(causoir::LargeursTest)
#include "LargeursTest.moc"
