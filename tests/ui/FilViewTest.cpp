// The thread screen, offscreen, against the real store and the test server's sample data.
#include "EcransConversations.hpp"

#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("fil");

// Back to the list through the back button, on a narrow window.
bool revenirALaListe(BancEcrans& banc) {
    if (!banc.cliquer("boutonRetour"))
        return false;
    return QTest::qWaitFor([&] { return !banc.item("filView"); }, patienceMs);
}

// The contrast ratio of two colours, as readability guidelines reckon it (1 to 21).
double contraste(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& couleur) {
        const auto lineaire = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) +
               0.0722 * lineaire(couleur.blueF());
    };
    const auto [sombre, clair] = std::minmax({luminance(a), luminance(b)});
    return (clair + 0.05) / (sombre + 0.05);
}

// The row of the first message whose role has that value, once its bubble is built.
QQuickItem* bulleOu(const BancEcrans& banc, const QByteArray& role, const QString& valeur) {
    const auto rang = messages(banc, role).indexOf(valeur);
    if (rang < 0)
        return nullptr;
    auto* liste = banc.item("listeMessages");
    QMetaObject::invokeMethod(liste, "positionViewAtIndex", Q_ARG(int, int(rang)),
                              Q_ARG(int, 1 /* ListView.Center */));
    return banc.item("bulle-" + messages(banc).at(rang));
}

// Whether the view shows its end: the newest message at the bottom.
bool enBas(const BancEcrans& banc) {
    const auto* liste = banc.item("listeMessages");
    return liste && liste->property("atYEnd").toBool();
}

// Waits for the view to rest at its end ("atYEnd") or beginning ("atYBeginning"): rows that
// settle to their real height move the view after the frame that shows them, so the place
// must hold for a moment.
bool auRepos(const BancEcrans& banc, const char* bord = "atYEnd") {
    const auto* liste = banc.item("listeMessages");
    const auto place = [&] { return liste->property("contentY"); };
    return liste && QTest::qWaitFor(
                        [&] {
                            if (!liste->property(bord).toBool())
                                return false;
                            const QVariant avant = place();
                            QTest::qWait(100);
                            return liste->property(bord).toBool() && place() == avant;
                        },
                        patienceMs);
}

} // namespace

class FilViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-fil"); }
    void cleanupTestCase() { qInfo("captures: %s", qPrintable(BancEcrans::repertoireCaptures())); }

    // A group: day labels, names once per run of one sender, the user's picture and its
    // reactions, the title with the service.
    void filDeGroupe_data() { enDeuxLangues(); }
    void filDeGroupe() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrirFil(banc, "s:61077"));

        QCOMPARE(banc.texte("titreFil"), "Famille Roy");
        QCOMPARE(banc.texte("serviceFil"), "Signal");
        QCOMPARE(messages(banc, "nom"), (QStringList{"Maman", "Hugo", "", "", "Maman"}));
        const auto jours = messages(banc, "jour");
        QVERIFY(!jours.front().isEmpty());
        QVERIFY(jours.back().isEmpty() || jours.back() == traduit("Aujourd'hui"));
        QCOMPARE(messages(banc, "reactions")[2], "👍🎉");
        QTRY_VERIFY_WITH_TIMEOUT(imagePrete(banc, "s:61077-13"), patienceMs);
        // A note of the service, with its time after it.
        QVERIFY(std::ranges::any_of(banc.textesVisibles(), [](const QString& texte) {
            return texte.startsWith(traduit("🚫 Message retiré") + "\u2002·\u2002");
        }));
        QVERIFY(enBas(banc));
        QVERIFY(banc.nomsManquants().isEmpty());
        banc.capturer("fil-groupe-" + langue);
    }

    // One to one: no names; a picture, a reaction, a file, and a picture the server lost whose
    // retry works once the server has it.
    void imagesReactionsEtReessai_data() { enDeuxLangues(); }
    void imagesReactionsEtReessai() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrirFil(banc, "w:77114"));
        QVERIFY(std::ranges::all_of(messages(banc, "nom"), &QString::isEmpty));
        QTRY_VERIFY_WITH_TIMEOUT(imagePrete(banc, "w:77114-40"), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("reessayerImage"), patienceMs);
        QCOMPARE(banc.texte("reessayerImage"), traduit("Image non reçue · Réessayer"));
        QVERIFY(banc.item("symboleImageNonRecue"));
        banc.capturer("fil-images-" + langue);

        serveur.donnees().rendreDisponible("d55b11", "/medias/pieces/lac.png");
        QVERIFY(banc.presser("reessayerImage"));
        QTRY_VERIFY_WITH_TIMEOUT(!banc.item("reessayerImage"), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            dans(banc.item("bulle-w:77114-40"), "imagePiece") &&
                std::ranges::all_of(
                    descendants(banc.item("bulle-w:77114-40"), "imagePiece"),
                    [](const QQuickItem* image) { return image->property("pret").toBool(); }),
            patienceMs);
    }

    // A text sent shows as being sent, then as the server's copy; one the server refuses shows
    // "Échec", readable on the thread's background, and "Réessayer" sends it again in place of
    // the failed copy. Blank texts cannot be sent. Each new last message brings the view down.
    void envoi_data() { enDeuxLangues(); }
    void envoi() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrirFil(banc, "s:58213"));
        QVERIFY(enBas(banc));
        QVERIFY(banc.cliquer("champMessage"));
        banc.saisir("   ");
        QVERIFY(!banc.item("boutonEnvoyer")->isEnabled());
        banc.saisir("Bonjour du fil");
        QVERIFY(banc.item("boutonEnvoyer")->isEnabled());

        // What each new row shows when it arrives: the server may answer within the click.
        QStringList arrivees;
        auto* modele = banc.objet("listeMessages")->property("model").value<QAbstractItemModel*>();
        connect(modele, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int rang) {
            const auto ligne = modele->index(rang, 0);
            arrivees.append(ligne.data(modele->roleNames().key("texte")).toString() + "|" +
                            ligne.data(modele->roleNames().key("statut")).toString());
        });
        QVERIFY(banc.cliquer("boutonEnvoyer"));
        QCOMPARE(arrivees.value(0), "Bonjour du fil|" + traduit("Envoi…"));
        QCOMPARE(banc.texte("champMessage"), "");
        QVERIFY(banc.item("champMessage")->hasActiveFocus());
        QTRY_COMPARE_WITH_TIMEOUT(messages(banc, "statut").back(), "", patienceMs);
        QVERIFY(!messages(banc).back().startsWith("causoir_"));
        QTRY_VERIFY(enBas(banc));

        banc.saisir("ceci #échec");
        QVERIFY(banc.presser("boutonEnvoyer"));
        QTRY_COMPARE_WITH_TIMEOUT(messages(banc, "statut").back(), traduit("Échec"), patienceMs);
        QTRY_VERIFY(enBas(banc));
        QTRY_VERIFY(banc.item("texteEchec") && banc.item("boutonReessayerEnvoi"));
        QCOMPARE(banc.texte("texteEchec"), traduit("Échec"));
        QVERIFY(contraste(banc.item("texteEchec")->property("color").value<QColor>(),
                          banc.item("filView")->property("color").value<QColor>()) >= 4.5);
        banc.capturer("fil-envoi-" + langue);

        const auto echecs = [&] { return messages(banc, "texte").count("ceci #échec"); };
        QVERIFY(banc.presser("boutonReessayerEnvoi"));
        QCOMPARE(echecs(), 1);
        QCOMPARE(messages(banc, "statut").back(), traduit("Envoi…"));
        QTRY_COMPARE_WITH_TIMEOUT(messages(banc, "statut").back(), traduit("Échec"), patienceMs);
        QCOMPARE(echecs(), 1);

        // A double click offers the text for copying; leaving it shows the plain text again.
        QVERIFY(auRepos(banc));
        const auto* texte = dans(banc.item("bulle-" + messages(banc).back()), "texteBulle");
        QVERIFY(texte);
        QTest::mouseDClick(&banc.fenetre(), Qt::LeftButton, {},
                           texte->mapToScene({texte->width() / 2, texte->height() / 2}).toPoint());
        QTRY_COMPARE(banc.texte("selectionBulle").isEmpty()
                         ? QString()
                         : banc.objet("selectionBulle")->property("selectedText").toString(),
                     "ceci #échec");
        QVERIFY(banc.cliquer("champMessage"));
        QTRY_VERIFY(!banc.objet("selectionBulle") && banc.item("texteBulle"));
    }

    // A note of the service stands centred, grey and without a bubble; the user's messages
    // the server has show their delivery mark; messages of one sender a minute apart form a
    // group that shows its time once, on the last.
    void notesMarquesEtGroupes_data() { enDeuxLangues(); }
    void notesMarquesEtGroupes() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrirFil(banc, "s:58213"));
        QTRY_VERIFY(bulleOu(banc, "systeme", "true"));
        const auto* bulle = bulleOu(banc, "systeme", "true");
        const auto* note = dans(bulle, "noteSysteme");
        QVERIFY(note && note->isVisible());
        QVERIFY(!dans(bulle, "texteBulle")->isVisible());
        QCOMPARE(note->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
        QCOMPARE(note->property("color").value<QColor>(), QColor(0x8E, 0x8E, 0x93));
        QTRY_VERIFY(enBas(banc));
        banc.capturer("fil-note-" + langue);

        QTRY_VERIFY(bulleOu(banc, "livraison", "lu"));
        const auto* marque = dans(bulleOu(banc, "livraison", "lu"), "marqueLivraison");
        QVERIFY(marque && marque->isVisible());
        banc.capturer("fil-livraison-" + langue);

        QVERIFY(revenirALaListe(banc));
        QVERIFY(ouvrirFil(banc, "5145550101"));
        QCOMPARE(messages(banc, "groupeAvant"), (QStringList{"false", "true"}));
        QCOMPARE(messages(banc, "groupeApres"), (QStringList{"true", "false"}));
        QTRY_VERIFY(banc.item("bulle-" + messages(banc).front()));
        QVERIFY(!banc.item("bulle-" + messages(banc).front())->property("avecMeta").toBool());
        QVERIFY(banc.item("bulle-" + messages(banc).back())->property("avecMeta").toBool());
        banc.capturer("fil-groupe-serre-" + langue);
    }

    // "Messages plus anciens" puts a page in front without moving what is on screen.
    void anciensSansSaut() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrirFil(banc, "s:58213"));
        QCOMPARE(messages(banc).size(), 60);
        auto* liste = banc.item("listeMessages");
        QMetaObject::invokeMethod(liste, "positionViewAtBeginning");
        QVERIFY(auRepos(banc, "atYBeginning") && banc.item("boutonAnciens"));
        const QString premier = messages(banc).front();
        QTRY_VERIFY(banc.item("bulle-" + premier));
        const qreal avant = banc.item("bulle-" + premier)->mapToScene({0, 0}).y();

        QVERIFY(banc.cliquer("boutonAnciens"));
        QTRY_COMPARE_WITH_TIMEOUT(messages(banc).size(), 120, patienceMs);
        QTRY_VERIFY(!*banc.app().depot().chargement());
        QCOMPARE(messages(banc).at(60), premier);
        QTRY_VERIFY(banc.item("bulle-" + premier));
        // Once the rows around it have settled: on a slow machine that takes a turn more.
        QTRY_COMPARE(banc.item("bulle-" + premier)->mapToScene({0, 0}).y(), avant);
        QVERIFY(!enBas(banc));
    }

    // A move right after a page came in front (a fling, the newest message followed) stands:
    // putting the noted message back once more, when the update is over, does not undo it.
    void anciensPuisDeplacement() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrirFil(banc, "s:58213"));
        auto* liste = banc.item("listeMessages");
        QMetaObject::invokeMethod(liste, "positionViewAtBeginning");
        QVERIFY(auRepos(banc, "atYBeginning") && banc.item("boutonAnciens"));
        liste->setProperty("suivre", false);
        // In the same turn as the view puts the noted message back.
        QQmlExpression deplacer(qmlContext(liste), liste,
                                "countChanged.connect(function() { positionViewAtEnd() })");
        deplacer.evaluate();
        QVERIFY(!deplacer.hasError());

        QVERIFY(banc.cliquer("boutonAnciens"));
        QTRY_COMPARE_WITH_TIMEOUT(messages(banc).size(), 120, patienceMs);
        QTRY_VERIFY(!*banc.app().depot().chargement());
        QVERIFY(auRepos(banc));
    }

    // Going up a thread, a row the view takes back from one message for another has its
    // height as soon as it is placed: at the next frame the rows stay where the view put them,
    // instead of moving by the difference from the row's previous message.
    void remonteeSansDecalage() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrirFil(banc, "s:58213"));
        QVERIFY(auRepos(banc));
        auto* liste = banc.item("listeMessages");
        liste->setProperty("suivre", false);
        const auto image = [&] {
            QEvent demande(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(&banc.fenetre(), &demande);
        };

        // Each row the view has built, and the message it showed last.
        QHash<const QQuickItem*, QString> montrees;
        bool reutilisee = false;
        QSet<QString> deplacees;
        // A bound in case the view never reports its beginning.
        for (int pas = 0; pas < 1'000 && !liste->property("atYBeginning").toBool(); ++pas) {
            // Whatever else the turn brought is laid out before the step.
            QCoreApplication::processEvents();
            image();
            liste->setProperty("contentY", liste->property("contentY").toReal() - 60);
            QHash<const QQuickItem*, QRectF> placees;
            for (const auto* ligne : descendants(liste, "bulle-")) {
                if (!ligne->isVisible())
                    continue;
                const auto message = ligne->objectName();
                reutilisee = reutilisee || montrees.value(ligne, message) != message;
                montrees.insert(ligne, message);
                placees.insert(ligne, {ligne->position(), ligne->size()});
            }
            image();
            for (const auto [ligne, place] : placees.asKeyValueRange())
                if (QRectF(ligne->position(), ligne->size()) != place)
                    deplacees.insert(ligne->objectName());
        }
        QVERIFY(liste->property("atYBeginning").toBool());
        QVERIFY(reutilisee);
        QVERIFY2(
            deplacees.isEmpty(),
            qPrintable(QStringList(deplacees.begin(), deplacees.end()).join(QLatin1Char(' '))));
        // The oldest messages, drawn by rows the view took back.
        banc.capturer("fil-remontee");
    }

    // A read-only conversation has no composer; going back closes the conversation.
    void lectureSeuleEtRetour_data() { enDeuxLangues(); }
    void lectureSeuleEtRetour() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrirFil(banc, "t:900117", "groupes"));
        QCOMPARE(banc.texte("lectureSeule"), traduit("Lecture seule"));
        QVERIFY(!banc.item("champMessage"));
        QCOMPARE(*banc.app().depot().ouverte(), "t:900117");
        banc.capturer("fil-lecture-seule-" + langue);

        QVERIFY(banc.cliquer("boutonRetour"));
        QTRY_VERIFY(!banc.item("filView"));
        QVERIFY(!banc.app().depot().ouverte()->has_value());
        QCOMPARE(puces(banc).filter("*"), QStringList{"groupes*"});
    }
};

} // namespace causoir

QTEST_MAIN(causoir::FilViewTest)
#include "FilViewTest.moc"
