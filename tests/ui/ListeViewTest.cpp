// The conversation list, offscreen, against the real store and the test server's sample data.
#include "EcransConversations.hpp"
#include "connection/RepertoireTemporaire.hpp"
#include "support/PortFerme.hpp"

#include <QDeadlineTimer>
#include <QTest>
#include <boost/json/object.hpp>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("liste");

// Paired with the server, in the foreground, its conversations on screen.
bool ouvrir(BancEcrans& banc) {
    banc.app().appliquerPhase(Qt::ApplicationActive);
    // The model's rows come a frame before the view lays out the items that show them.
    return QTest::qWaitFor(
        [&] {
            const QStringList convs = lignes(banc);
            return convs.size() >= 6 && std::ranges::all_of(convs.first(6), [&](const QString& c) {
                       return banc.item("ligneConv-" + c) != nullptr;
                   });
        },
        patienceMs);
}

// Whether the row of that conversation shows that mark (a pin, a bell, the unread dot).
bool montre(const BancEcrans& banc, const QString& conv, const QString& marque) {
    const auto* trouvee = dans(banc.item("ligneConv-" + conv), marque);
    return trouvee && trouvee->isVisible();
}

// Through the screen reader's press action: the chips past the window's edge are not in reach
// of a click.
bool choisir(BancEcrans& banc, const QString& filtre) {
    return banc.presser("puce-" + filtre) &&
           QTest::qWaitFor([&] { return puces(banc).contains(filtre + "*"); }, patienceMs);
}

} // namespace

class ListeViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-liste"); }
    void cleanupTestCase() { qInfo("captures: %s", qPrintable(BancEcrans::repertoireCaptures())); }

    // The sample data in order under each chip; exactly one chip selected.
    void filtresEtLignes_data() { enDeuxLangues(); }

    void filtresEtLignes() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrir(banc));

        // Pinned first, then the most recent; large, archived, private and spam ones left out.
        QCOMPARE(lignes(banc), (QStringList{"s:58213", "s:61077", "5145550101", "w:77114",
                                            "m:440377", "s:49920"}));
        QCOMPARE(puces(banc), (QStringList{"tout*", "signal", "messenger", "whatsapp", "google",
                                           "telegram", "groupes"}));
        QVERIFY(!banc.item("etatLien"));
        QVERIFY(montre(banc, "s:58213", "epingle"));
        QVERIFY(montre(banc, "s:58213", "pastille"));
        QVERIFY(!montre(banc, "s:58213", "sourdine"));
        QVERIFY(!montre(banc, "m:440377", "pastille"));
        QTRY_VERIFY_WITH_TIMEOUT(
            dans(banc.item("ligneConv-s:58213"), "imageAvatar")->property("pret").toBool(),
            patienceMs);
        QVERIFY(banc.textesVisibles().contains(
            affiche(traduit("Moi") + " : Oui, je passe te prendre")));
        QVERIFY(banc.nomsManquants().isEmpty());
        banc.capturer("liste-tout-" + langue);

        QVERIFY(banc.cliquer("puce-signal"));
        QTRY_COMPARE(lignes(banc), (QStringList{"s:58213", "s:61077", "s:49920"}));
        QCOMPARE(puces(banc).filter("*"), QStringList{"signal*"});
        banc.capturer("liste-signal-" + langue);

        QVERIFY(choisir(banc, "groupes"));
        QCOMPARE(lignes(banc), (QStringList{"t:900117", "m:440190"}));
        // A muted conversation shows the bell.
        QTRY_VERIFY(montre(banc, "m:440190", "sourdine"));
        banc.capturer("liste-groupes-" + langue);

        // Telegram's conversations are all large or archived: its own list is empty.
        QVERIFY(choisir(banc, "telegram"));
        QVERIFY(lignes(banc).isEmpty());
        QTRY_COMPARE(banc.texte("etatVide"), traduit("Aucune conversation"));
        banc.capturer("liste-vide-" + langue);

        QVERIFY(choisir(banc, "tout"));
        QCOMPARE(puces(banc).filter("*"), QStringList{"tout*"});
    }

    // A service error shows in an alert until dismissed; the store forgets it then.
    void alerteDErreur() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrir(banc));
        const auto erreur = [&](const char* texte) {
            serveur.diffuser(
                {{"svc", "signal"}, {"ev", boost::json::object{{"ev", "error"}, {"text", texte}}}});
        };
        erreur("première");
        erreur("quota de messages dépassé");
        QTRY_COMPARE_WITH_TIMEOUT(banc.texte("texteErreur"),
                                  affiche("Signal : quota de messages dépassé"), patienceMs);
        banc.capturer("liste-erreur-fr");
        QVERIFY(banc.cliquer("boutonOK"));
        QTRY_VERIFY(!banc.objet("alerteErreur"));
        QVERIFY(!banc.app().depot().erreur()->has_value());
    }

    // Before the link is up: a spinner and "Chargement des conversations…" under the state
    // line; with the link up and no service, the text that says so.
    void etatsVides_data() { enDeuxLangues(); }
    void etatsVides() {
        QFETCH(QString, langue);
        const ConfigServeur injoignable{"127.0.0.1:" + std::to_string(portFerme()), "ab", "jeton",
                                        "Essai"};
        {
            BancEcrans banc(trousseau, injoignable, langue);
            banc.app().appliquerPhase(Qt::ApplicationActive);
            // Never connected yet: every attempt is still the first connection.
            QTRY_VERIFY_WITH_TIMEOUT(!banc.texte("erreurLien").isEmpty(), patienceMs);
            QCOMPARE(banc.texte("etatLien"), traduit("Connexion…"));
            QCOMPARE(banc.texte("etatVide"), traduit("Chargement des conversations…"));
            QCOMPARE(puces(banc), QStringList{"tout*"});
            banc.capturer("liste-chargement-" + langue);
        }
        RepertoireTemporaire sansDonnees;
        essai::ServeurTest serveur(
            {.port = 0, .etat = std::nullopt, .exemple = sansDonnees.chemin()});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(
            banc.texte("etatVide"),
            traduit("Aucun service n'est connecté sur ton serveur Causoir. Connecte-les sur le "
                    "serveur."),
            patienceMs);
        QVERIFY(!banc.item("etatLien"));
        banc.capturer("liste-sans-service-" + langue);
    }

    // Conversations held from before stay on screen while the link is down, under the state
    // line and its error.
    void lienCoupeAvecErreur_data() { enDeuxLangues(); }
    void lienCoupeAvecErreur() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur), langue);
        QVERIFY(ouvrir(banc));
        serveur.definirComportement({.accueil = essai::Accueil::salutFaux});
        serveur.couperConnexions();
        QTRY_COMPARE_WITH_TIMEOUT(banc.texte("etatLien"), traduit("Reconnexion…"), patienceMs);
        QTRY_VERIFY_WITH_TIMEOUT(!banc.texte("erreurLien").isEmpty(), patienceMs);
        QCOMPARE(lignes(banc).size(), 6);
        banc.capturer("liste-lien-coupe-" + langue);
    }

    // A chip that comes while the user clicks "Tout" does not take the click: it is only
    // reached where it is drawn.
    void unePuceQuiArriveNePrendPasLeClic() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrir(banc));
        const auto annoncer = [&](const char* etat) {
            serveur.diffuser(
                {{"svc", "google"}, {"ev", boost::json::object{{"ev", "state"}, {"state", etat}}}});
        };
        annoncer("unpaired");
        QTRY_VERIFY_WITH_TIMEOUT(!banc.item("puce-google"), patienceMs);
        annoncer("ready");
        // One turn at a time, so that the click comes before the window draws the new chip.
        QDeadlineTimer patience(patienceMs);
        while (!banc.item("puce-google") && !patience.hasExpired())
            QCoreApplication::processEvents();
        QVERIFY(banc.cliquer("puce-tout"));
        QCOMPARE(puces(banc).filter("*"), QStringList{"tout*"});
    }

    // The gear opens the settings sheet over the list.
    void reglages() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrir(banc));
        QVERIFY(banc.presser("boutonReglages"));
        QTRY_VERIFY(banc.objet("reglagesView"));
    }
};

} // namespace causoir

QTEST_MAIN(causoir::ListeViewTest)
#include "ListeViewTest.moc"
