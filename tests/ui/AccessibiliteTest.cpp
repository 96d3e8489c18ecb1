// What a screen reader gets of the screens: the app on an X server with Qt's accessibility
// bridge on, read from outside over AT-SPI by a probe, as Orca would read it.
#include "EcransConversations.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace causoir {

namespace {

using namespace ecrans;

const QString trousseau = QStringLiteral("accessibilite");
const std::string codeServeur = "042917";

// One object of the tree as AT-SPI gives it.
struct Objet {
    QString role;
    QString nom;
    QString description;
    QStringList etats;
};

// The showing objects of the app, depth first, as the probe reads them from outside. The app
// answers the probe from its event loop, which runs meanwhile.
QList<Objet> arbre() {
    QProcess sonde;
    sonde.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(CAUSOIR_SONDE_ATSPI), QCoreApplication::applicationName()});
    QList<Objet> objets;
    if (!QTest::qWaitFor([&] { return sonde.state() == QProcess::NotRunning; }, 60'000))
        return objets;
    for (const QByteArray& ligne : sonde.readAllStandardOutput().split('\n')) {
        const QJsonObject json = QJsonDocument::fromJson(ligne).object();
        if (json.isEmpty())
            continue;
        QStringList etats;
        for (const auto etat : json["etats"].toArray())
            etats.append(etat.toString());
        objets.append({json["role"].toString(), json["nom"].toString(),
                       json["description"].toString(), etats});
    }
    return objets;
}

// The objects of that role, and of that name when one is given.
QList<Objet> parmi(const QList<Objet>& objets, const QString& role, const QString& nom = {}) {
    QList<Objet> trouves;
    for (const Objet& objet : objets)
        if (objet.role == role && (nom.isNull() || objet.nom == nom))
            trouves.append(objet);
    return trouves;
}

// Names of the radio buttons, "*" after the checked ones.
QStringList radios(const QList<Objet>& objets) {
    QStringList noms;
    for (const Objet& objet : parmi(objets, QStringLiteral("radio button")))
        noms.append(objet.nom + (objet.etats.contains(QStringLiteral("checked")) ? "*" : ""));
    return noms;
}

} // namespace

class AccessibiliteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-accessibilite"); }

    // The form: its title as a heading, named fields, "Continuer" saying why it waits; after
    // it, the focus on the code to compare, read with its question.
    void jumelage() {
        essai::ServeurTest serveur({});
        serveur.etat().definirCodeJumelage(codeServeur);
        BancEcrans banc(trousseau);

        auto objets = arbre();
        QCOMPARE(parmi(objets, "heading", "Causoir").size(), 1);
        for (const char* champ : {"Adresse du serveur", "Code de jumelage", "Nom de cet appareil"})
            QCOMPARE(parmi(objets, "text", traduit(champ)).size(), 1);
        const auto continuer = parmi(objets, "push button", traduit("Continuer"));
        QCOMPARE(continuer.size(), 1);
        QCOMPARE(continuer[0].description,
                 traduit("Adresse du serveur") + ", " + traduit("6 chiffres"));
        QCOMPARE(parmi(objets, "label", traduit("6 chiffres")).size(), 1);

        QVERIFY(banc.taper("champAdresse", QString::fromStdString(serveur.adresse())));
        QVERIFY(banc.taper("champCode", QString::fromStdString(codeServeur)));
        QTest::keyClick(&banc.fenetre(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("codeVerification"), patienceMs);
        objets = arbre();
        QList<Objet> focalises;
        for (const Objet& objet : objets)
            if (objet.etats.contains(QStringLiteral("focused")))
                focalises.append(objet);
        QCOMPARE(focalises.size(), 1);
        QVERIFY2(focalises[0].nom.startsWith(traduit("Le serveur")), qPrintable(focalises[0].nom));
        QString chiffres;
        for (const QChar chiffre : banc.texte("codeVerification"))
            chiffres += QStringLiteral(" ") + chiffre;
        QVERIFY2(focalises[0].nom.endsWith(chiffres), qPrintable(focalises[0].nom));
    }

    // The list: its title as a heading; the search field named by its placeholder; the chips
    // as radio buttons, the chosen one checked from the first display and after another is
    // chosen.
    void liste() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QTRY_VERIFY_WITH_TIMEOUT(lignes(banc).size() >= 6, patienceMs);

        auto objets = arbre();
        QCOMPARE(parmi(objets, "heading", "Causoir").size(), 1);
        const auto recherche = parmi(objets, "text", traduit("Rechercher"));
        QCOMPARE(recherche.size(), 1);
        QVERIFY(recherche[0].etats.contains(QStringLiteral("editable")));
        QCOMPARE(radios(objets).value(0), traduit("Tout") + "*");
        QCOMPARE(radios(objets).filter("*").size(), 1);

        QVERIFY(banc.presser("puce-signal"));
        QTRY_COMPARE(banc.item("puce-signal")->property("checked").toBool(), true);
        objets = arbre();
        QCOMPARE(radios(objets).filter("*"), QStringList{"Signal*"});
    }

    // A thread: a delivered picture is an image named with its file name; under a text the
    // server refused, "Réessayer" is a button of that name.
    void fil() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrirFil(banc, "s:58213"));
        QTRY_VERIFY_WITH_TIMEOUT(imagePrete(banc, "s:58213-902"), patienceMs);
        // Once the thread has slid in: the field is laid out.
        QVERIFY(banc.cliquer("champMessage"));
        banc.saisir("Pas parti #échec");
        QVERIFY(banc.presser("boutonEnvoyer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonReessayerEnvoi"), patienceMs);
        QTRY_VERIFY(banc.item("listeMessages")->property("atYEnd").toBool());

        const auto objets = arbre();
        QCOMPARE(parmi(objets, "image", traduit("Image") + " lac.png").size(), 1);
        QCOMPARE(parmi(objets, "push button", traduit("Réessayer")).size(), 1);
    }

    // A picture still on its way is already an image named with its file name; one the
    // server lost is its retry button.
    void imagesEnAttenteEtPerdues() {
        essai::ServeurTest serveur({});
        serveur.definirComportement({.fichiersMuets = true});
        BancEcrans banc(trousseau, configPour(serveur));
        QVERIFY(ouvrirFil(banc, "w:77114"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("reessayerImage"), patienceMs);
        QVERIFY(!imagePrete(banc, "w:77114-40"));

        const auto objets = arbre();
        QCOMPARE(parmi(objets, "image", traduit("Image") + " coucher.png").size(), 1);
        QCOMPARE(parmi(objets, "push button", traduit("Image non reçue · Réessayer")).size(), 1);
        QCOMPARE(parmi(objets, "image", traduit("Image") + " plage.jpg").size(), 0);
    }

    // The settings: title and section headers as headings, the language segments as radio
    // buttons with the chosen one checked from the first display; the sign-out dialog's title
    // as a heading.
    void reglages() {
        essai::ServeurTest serveur({});
        BancEcrans banc(trousseau, configPour(serveur));
        banc.app().appliquerPhase(Qt::ApplicationActive);
        QVERIFY(banc.cliquer("boutonReglages"));
        QTRY_VERIFY(banc.objet("reglagesView"));

        auto objets = arbre();
        for (const char* titre : {"Réglages", "Votre serveur", "Langue", "À propos"})
            QCOMPARE(parmi(objets, "heading", traduit(titre)).size(), 1);
        // The list's chips are still there under the sheet.
        const QStringList langues{traduit("Automatique"), "Français*", "English"};
        QCOMPARE(radios(objets).mid(radios(objets).size() - 3), langues);

        QVERIFY(banc.presser("boutonDeconnecter"));
        QTRY_VERIFY(banc.objet("confirmationDeconnexion"));
        objets = arbre();
        QCOMPARE(parmi(objets, "heading", traduit("Ne plus utiliser ce serveur ?")).size(), 1);
    }
};

} // namespace causoir

QTEST_MAIN(causoir::AccessibiliteTest)
#include "AccessibiliteTest.moc"
