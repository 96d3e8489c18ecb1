#include "BancEcrans.hpp"
#include "ServeurTest.hpp"
#include "pairing/PhasesJumelage.hpp"
#include "support/Executer.hpp"

#include <QQuickItem>
#include <QSettings>
#include <QTest>
#include <boost/json/object.hpp>

namespace causoir {

namespace {

const QString trousseau = QStringLiteral("reglages");

// A configuration for the server, as a pairing done earlier left it.
std::optional<ConfigServeur> jumeler(essai::ServeurTest& serveur) {
    serveur.etat().definirCodeJumelage("135790");
    const auto verification =
        executer([&] { return Jumelage::preparer(serveur.adresse(), "135790"); });
    if (!verification)
        return std::nullopt;
    const auto config = executer([&] { return Jumelage::jumeler(*verification, "Portable"); });
    return config ? std::optional(*config) : std::nullopt;
}

void diffuserEtat(essai::ServeurTest& serveur, const char* service, const char* etat) {
    serveur.diffuser(
        {{"svc", service}, {"ev", boost::json::object{{"ev", "state"}, {"state", etat}}}});
}

bool ouvrirReglages(BancEcrans& banc) {
    return banc.cliquer("boutonReglages") &&
           QTest::qWaitFor([&] { return banc.objet("reglagesView") != nullptr; }, 5000);
}

} // namespace

class ReglagesViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-reglages"); }
    void cleanupTestCase() { qInfo("captures: %s", qPrintable(BancEcrans::repertoireCaptures())); }

    // The rows follow the store while the sheet is open: link, services, accounts, errors.
    void etatsEnDirect_data() { enDeuxLangues(); }

    void etatsEnDirect() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        const auto config = jumeler(serveur);
        QVERIFY(config);
        BancEcrans banc(trousseau, config, langue);
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QVERIFY(ouvrirReglages(banc));

        QTRY_COMPARE_WITH_TIMEOUT(banc.texte("etatLien"), traduit("Connecté à ton serveur Causoir"),
                                  10000);
        QTRY_COMPARE_WITH_TIMEOUT(banc.texte("etatService-signal"), traduit("prêt"), 10000);
        const auto textes = banc.textesVisibles();
        QVERIFY(textes.contains(QString::fromStdString(config->adresse)));
        QVERIFY(textes.contains(QStringLiteral("Portable")));
        QVERIFY(textes.contains(QStringLiteral("Signal")));
        QVERIFY(textes.contains(QStringLiteral("Camille Roy")));
        QVERIFY(!banc.item("erreurLien"));
        QCOMPARE(banc.nomsManquants(), QStringList());
        banc.capturer("reglages-" + langue);

        diffuserEtat(serveur, "signal", "phone_offline");
        diffuserEtat(serveur, "messenger", "disconnected");
        QTRY_COMPARE(banc.texte("etatService-signal"), traduit("téléphone hors ligne"));
        QTRY_COMPARE(banc.texte("etatService-messenger"), traduit("connexion"));

        // A revoked device: the link goes down and the error shows under the state.
        essai::Comportement refus;
        refus.refuserJetons = true;
        serveur.definirComportement(refus);
        serveur.couperConnexions();
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("erreurLien"), 10000);
        QCOMPARE(banc.texte("erreurLien"),
                 traduit("appareil inconnu ou révoqué : jumelez-le de nouveau"));
        QCOMPARE(banc.texte("etatLien"), traduit("Reconnexion…"));
    }

    void laLangueRenommeLesEcrans() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, jumeler(serveur), QStringLiteral("fr"));
        QVERIFY(ouvrirReglages(banc));
        QVERIFY(banc.textesVisibles().contains(QStringLiteral("Réglages")));

        QVERIFY(banc.cliquer("segment-en"));
        QTRY_VERIFY(banc.textesVisibles().contains(QStringLiteral("Settings")));
        const auto textes = banc.textesVisibles();
        for (const char* attendu : {"Your server", "Sign out", "Language", "Français", "English"})
            QVERIFY2(textes.contains(QString::fromUtf8(attendu)), attendu);
        QCOMPARE(banc.item("boutonReglages")->property("text").toString(),
                 QStringLiteral("Settings"));
        QCOMPARE(QSettings().value("langue").toString(), QStringLiteral("en"));

        QVERIFY(banc.presser("segment-fr"));
        QTRY_VERIFY(banc.textesVisibles().contains(QStringLiteral("Votre serveur")));
        QCOMPARE(QSettings().value("langue").toString(), QStringLiteral("fr"));
    }

    void laDeconnexionRameneAuJumelage() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, jumeler(serveur));
        QVERIFY(ouvrirReglages(banc));

        QVERIFY(banc.presser("boutonDeconnecter"));
        QTRY_VERIFY(banc.objet("confirmationDeconnexion"));
        QVERIFY(banc.presser("boutonAnnulerDeconnexion"));
        QTRY_VERIFY(!banc.objet("confirmationDeconnexion"));
        QVERIFY(banc.objet("reglagesView"));
        QVERIFY(banc.stocke());

        QVERIFY(banc.presser("boutonDeconnecter"));
        QTRY_VERIFY(banc.objet("confirmationDeconnexion"));
        QVERIFY(banc.presser("boutonConfirmerDeconnexion"));
        QTRY_VERIFY(banc.item("jumelageView"));
        QVERIFY(!banc.item("listeView"));
        QVERIFY(!banc.stocke());
        QVERIFY(banc.item("champAdresse")->property("text").toString().isEmpty());
    }

    // Connected while the app runs, in the foreground only while active; a platform that has
    // suspended the app drops the connection whenever it is not active, and keeps the data.
    void laPhaseDeLApplication() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, jumeler(serveur));
        auto& depot = banc.app().depot();

        banc.app().appliquerPhase(Qt::ApplicationActive);
        QVERIFY(*depot.premierPlan());
        QTRY_COMPARE_WITH_TIMEOUT(*depot.etatLien(), EtatLien::branche, 10000);
        QTRY_VERIFY(!depot.services()->empty());
        const auto connexion = depot.connexion();

        for (const auto etat : {Qt::ApplicationInactive, Qt::ApplicationHidden}) {
            banc.app().appliquerPhase(etat);
            QVERIFY(!*depot.premierPlan());
            QCOMPARE(depot.connexion(), connexion);
            QCOMPARE(*depot.etatLien(), EtatLien::branche);
        }

        banc.app().appliquerPhase(Qt::ApplicationSuspended);
        QCOMPARE(*depot.etatLien(), EtatLien::aucun);
        QVERIFY(!depot.connexion());
        QVERIFY(!depot.services()->empty());
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(*depot.etatLien(), EtatLien::branche, 10000);
        banc.app().appliquerPhase(Qt::ApplicationInactive);
        QVERIFY(!depot.connexion());
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_COMPARE_WITH_TIMEOUT(*depot.etatLien(), EtatLien::branche, 10000);
    }
};

} // namespace causoir

QTEST_MAIN(causoir::ReglagesViewTest)
#include "ReglagesViewTest.moc"
