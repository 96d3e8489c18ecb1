/*
 * Drives the pairing screen as a user would, through `BancEcrans`, against a local `ServeurTest`
 * whose code and behaviour each test sets. Pairing has two phases: "Continuer" contacts the server
 * and brings up a verification code, then "Confirmer" completes the exchange and opens the list.
 * Because the phases run over the network, their results are awaited with the `QTRY_` macros,
 * while immediate effects are checked with `QVERIFY`. Changing the server's behaviour between the
 * two buttons makes just one phase stall or fail.
 */
#include "BancEcrans.hpp"
#include "ServeurTest.hpp"
#include "localization/Langue.hpp"
#include "pairing/Jumelage.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <cmath>

namespace causoir {

namespace {

// Kept as text because of its leading zero, which a number would lose.
const std::string codeServeur = "042917";
const QString trousseau = QStringLiteral("jumelage");

QString enQString(const std::string& texte) {
    return QString::fromStdString(texte);
}

// The verification code that the server shows for its own code and certificate.
QString codeDuServeur(essai::ServeurTest& serveur) {
    // Computed here from the code and the certificate's fingerprint, independently of the screen,
    // so that a match proves the screen used both.
    return enQString(
        Jumelage::codeAffiche(Jumelage::codeDeVerification(codeServeur, serveur.empreinte())));
}

// Whether the button shows its spinner inside it, before its title, which stays centred and
// undimmed.
bool attenteVisible(const QQuickItem* bouton) {
    const auto* indicateur = bouton ? bouton->findChild<QQuickItem*>("indicateurBouton") : nullptr;
    const auto* titre = indicateur ? bouton->property("contentItem").value<QQuickItem*>() : nullptr;
    // A width under 8 counts as no spinner, so an indicator that is present but collapsed does not
    // pass. A missing button, spinner or title also gives false instead of a crash.
    if (!indicateur || !indicateur->isVisible() || indicateur->width() < 8 || !titre)
        return false;
    // Both the spinner and the title are mapped into the button's own coordinates, so they can be
    // compared with its frame wherever it sits in the window.
    const QRectF dedans = bouton->mapRectFromItem(indicateur, indicateur->boundingRect());
    const QRectF cadre = bouton->boundingRect();
    const qreal ecartCentre = std::abs(
        bouton->mapRectFromItem(titre, titre->boundingRect()).center().x() - cadre.center().x());
    return cadre.contains(dedans) && ecartCentre < 1 && bouton->opacity() == 1;
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// `_data` exists. The column names there must match the `QFETCH` names.
class JumelageViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-jumelage"); }
    void cleanupTestCase() { qInfo("captures: %s", qPrintable(BancEcrans::repertoireCaptures())); }

    void continuerSelonLesChamps_data() {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("permis");
        QTest::newRow("adresse et six chiffres") << "127.0.0.1:47800"
                                                 << "123456" << true;
        QTest::newRow("chiffres séparés") << "serveur.local"
                                          << "123 456" << true;
        // Digits of other scripts count as digits, not only 0 to 9.
        QTest::newRow("chiffres arabes-indiens") << "a" << QStringLiteral("١٢٣٤٥٦") << true;
        QTest::newRow("six chiffres parmi d'autres signes") << "a"
                                                            << "12-34-56" << true;
        QTest::newRow("adresse vide") << ""
                                      << "123456" << false;
        // A tab and a no-break space count as blank too, so trimming ordinary spaces alone would
        // not be enough.
        QTest::newRow("adresse d'espaces") << QStringLiteral(" \t\u00A0 ") << "123456" << false;
        QTest::newRow("cinq chiffres") << "a"
                                       << "12345" << false;
        // Seven digits are refused, not cut down to six.
        QTest::newRow("sept chiffres") << "a"
                                       << "1234567" << false;
        QTest::newRow("code vide") << "a"
                                   << "" << false;
    }

    void continuerSelonLesChamps() {
        QFETCH(QString, adresse);
        QFETCH(QString, code);
        QFETCH(bool, permis);
        BancEcrans banc(trousseau);
        // Sets the fields directly instead of typing, so only the rule that enables the button is
        // tested here.
        banc.item("champAdresse")->setProperty("text", adresse);
        banc.item("champCode")->setProperty("text", code);
        QCOMPARE(banc.item("boutonContinuer")->isEnabled(), permis);
    }

    // A user pairs from the form, compares the codes, cancels once, then confirms; the list
    // replaces the form. Run in both languages, with captures of each step.
    void jumelageDeBoutEnBout_data() {
        // The subtitle is written out for each language instead of going through `traduit`, so a
        // missing translation makes the row fail.
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("sousTitre");
        QTest::newRow("fr") << "fr"
                            << "Utiliser mon serveur Causoir";
        QTest::newRow("en") << "en"
                            << "Use my Causoir server";
    }

    void jumelageDeBoutEnBout() {
        QFETCH(QString, langue);
        QFETCH(QString, sousTitre);
        essai::ServeurTest serveur({});
        // The server must know the code before "Continuer" is pressed, as the first phase already
        // relies on it.
        serveur.etat().definirCodeJumelage(codeServeur);
        // With `std::nullopt` in place of a configuration, the app opens on the pairing form.
        BancEcrans banc(trousseau, std::nullopt, langue);

        QVERIFY(banc.item("jumelageView"));
        QVERIFY(banc.textesVisibles().contains(sousTitre));
        banc.capturer("jumelage-formulaire-" + langue);

        const QString adresse = enQString(serveur.adresse());
        QVERIFY(banc.taper("champAdresse", adresse));
        // Typed with a space although the server's code has none; the verification code below
        // matches only if the space is left out of the computation.
        QVERIFY(banc.taper("champCode", "042 917"));
        QVERIFY(banc.taper("champNom", QStringLiteral("Tablette d'essai")));
        QVERIFY(banc.cliquer("boutonContinuer"));
        // The wait keeps the event loop running while the network phase completes, for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("codeVerification"), 10000);
        QCOMPARE(banc.texte("codeVerification"), codeDuServeur(serveur));
        QVERIFY(banc.textesVisibles().contains(traduit("Le serveur") + " " + adresse + " " +
                                               traduit("affiche-t-il ce code de vérification ?")));
        // The panel replaces the form: its fields are gone, not merely hidden behind it.
        QVERIFY(!banc.item("champAdresse"));
        banc.capturer("jumelage-verification-" + langue);

        // Cancelling returns to the form at once, with an explanation and the typed values kept,
        // so the user can try again without retyping.
        QVERIFY(banc.cliquer("boutonAnnuler"));
        QVERIFY(banc.item("champAdresse"));
        QCOMPARE(banc.texte("erreurJumelage"),
                 traduit("Jumelage annulé : les codes ne correspondaient pas."));
        QCOMPARE(banc.item("champAdresse")->property("text").toString(), adresse);
        QCOMPARE(banc.item("champCode")->property("text").toString(), QStringLiteral("042 917"));
        // The first phase alone registers nothing on the server; the count becomes 1 only after
        // the confirmation below.
        QCOMPARE(serveur.etat().nombreAppareils(), 0u);
        banc.capturer("jumelage-erreur-" + langue);

        // Uses the address and code kept from the first attempt. The earlier error has to be gone
        // by the time the new code shows.
        QVERIFY(banc.cliquer("boutonContinuer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), 10000);
        QVERIFY(banc.texte("erreurJumelage").isEmpty());
        QVERIFY(banc.cliquer("boutonConfirmer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("listeView"), 10000);
        QVERIFY(!banc.item("jumelageView"));

        // What is stored must carry the fingerprint of the certificate the server really
        // presented, along with the address and the name typed in the form.
        const auto stockee = banc.stocke();
        QVERIFY(stockee);
        QCOMPARE(enQString(stockee->adresse), adresse);
        QCOMPARE(enQString(stockee->nom), QStringLiteral("Tablette d'essai"));
        QCOMPARE(enQString(stockee->empreinte), enQString(serveur.empreinte()));
        QCOMPARE(serveur.etat().nombreAppareils(), 1u);
    }

    void echecDeLaSecondePhase() {
        essai::ServeurTest serveur({});
        serveur.etat().definirCodeJumelage(codeServeur);
        BancEcrans banc(trousseau);
        QVERIFY(banc.taper("champAdresse", enQString(serveur.adresse())));
        QVERIFY(banc.taper("champCode", enQString(codeServeur)));
        QVERIFY(banc.cliquer("boutonContinuer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), 10000);

        // Set only once the first phase has succeeded, so that the false proof is met in the
        // second phase.
        essai::Comportement menteur;
        menteur.preuve = essai::PreuveServeur::fausse;
        serveur.definirComportement(menteur);
        QVERIFY(banc.cliquer("boutonConfirmer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("champAdresse"), 10000);
        QCOMPARE(banc.texte("erreurJumelage"),
                 QStringLiteral("le serveur n'a pas prouvé qu'il connaissait le code"));
        QCOMPARE(banc.item("champAdresse")->property("text").toString(),
                 enQString(serveur.adresse()));
        // A failed confirmation leaves no trace in storage.
        QVERIFY(!banc.stocke());

        // Starting again begins with phase 1, and clears the error.
        serveur.definirComportement({});
        QVERIFY(banc.cliquer("boutonContinuer"));
        // Checked without waiting: the error goes as soon as the button is pressed, before the new
        // phase has an answer.
        QVERIFY(banc.texte("erreurJumelage").isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), 10000);
    }

    // Leaving the screen while a phase waits on the network ends the phase, without waiting for
    // its time limit and without a result reaching the screen that is gone.
    void unePhaseEnCoursMeurtAvecLEcran() {
        // Declared outside the inner block so that the server outlives the screen and still holds
        // the connection open when the screen is destroyed.
        essai::ServeurTest serveur({});
        essai::Comportement bloque;
        bloque.accueil = essai::Accueil::tlsBloque;
        serveur.definirComportement(bloque);
        {
            BancEcrans banc(trousseau);
            QVERIFY(banc.taper("champAdresse", enQString(serveur.adresse())));
            QVERIFY(banc.taper("champCode", enQString(codeServeur)));
            QVERIFY(banc.cliquer("boutonContinuer"));
            // The button is disabled as soon as the phase starts, which prevents a second one from
            // being started over it.
            QVERIFY(!banc.item("boutonContinuer")->isEnabled());
        }
        // Delivers whatever was still queued when the screen went away; a result aimed at a
        // destroyed object would show up here.
        QCoreApplication::sendPostedEvents();
    }

    // While a phase waits on the network, its button shows the spinner; once the code is
    // there, the keyboard is on the verification panel, the code first.
    void attenteEtFocus_data() { enDeuxLangues(); }

    void attenteEtFocus() {
        QFETCH(QString, langue);
        essai::ServeurTest serveur({});
        serveur.etat().definirCodeJumelage(codeServeur);
        essai::Comportement bloque;
        bloque.accueil = essai::Accueil::tlsBloque;
        {
            // The TLS exchange stalls, so the phase stays pending long enough for the spinner to
            // be seen. The block then destroys this screen with its phase unfinished.
            serveur.definirComportement(bloque);
            BancEcrans banc(trousseau, std::nullopt, langue);
            QVERIFY(banc.taper("champAdresse", enQString(serveur.adresse())));
            QVERIFY(banc.taper("champCode", enQString(codeServeur)));
            QVERIFY(banc.cliquer("boutonContinuer"));
            QTRY_VERIFY(attenteVisible(banc.item("boutonContinuer")));
            banc.capturer("jumelage-attente-" + langue);
        }
        serveur.definirComportement({});
        // A new screen starts with an empty form, hence the fields are filled again.
        BancEcrans banc(trousseau, std::nullopt, langue);
        QVERIFY(banc.taper("champAdresse", enQString(serveur.adresse())));
        QVERIFY(banc.taper("champCode", enQString(codeServeur)));
        // Return in the code field does the work of "Continuer".
        QTest::keyClick(&banc.fenetre(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("codeVerification"), 10000);
        QTRY_COMPARE(banc.fenetre().activeFocusItem(), banc.item("codeVerification"));
        // From the code, one Tab reaches "Confirmer", so the user meets the code before the button
        // that accepts it.
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QVERIFY(banc.item("boutonConfirmer")->hasActiveFocus());

        // The server stalls again only now, after the first phase has completed, so that it is the
        // confirmation that waits.
        serveur.definirComportement(bloque);
        QTest::keyClick(&banc.fenetre(), Qt::Key_Return);
        QTRY_VERIFY(attenteVisible(banc.item("boutonConfirmer")));
        banc.capturer("jumelage-confirmation-attente-" + langue);
    }

    // What is typed in the code field shows as two groups of numbers, the caret staying among
    // the numbers it was between.
    void codeEnDeuxGroupes_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("montre");
        QTest::newRow("six chiffres") << "042917"
                                      << "042 917";
        QTest::newRow("déjà groupés") << "042 917"
                                      << "042 917";
        QTest::newRow("quatre") << "0429"
                                << "042 9";
        // No space is added after the third digit; it comes with the fourth, as in "042 9".
        QTest::newRow("trois") << "042"
                               << "042";
        QTest::newRow("tirets") << "12-34-56"
                                << "123 456";
        // The extra digit stays visible in the second group, so the user can see why the code is
        // refused.
        QTest::newRow("sept") << "1234567"
                              << "123 4567";
    }

    void codeEnDeuxGroupes() {
        QFETCH(QString, tape);
        QFETCH(QString, montre);
        BancEcrans banc(trousseau);
        QVERIFY(banc.taper("champCode", tape));
        QCOMPARE(banc.item("champCode")->property("text").toString(), montre);
    }

    // "04291" shows as "042 91" with the caret at 6. Three steps left put it at 3, after the 2.
    // Typing 5 makes the digits 042591, shown as "042 591", and the caret follows the new digit:
    // four digits and one space before it give position 5.
    void curseurParmiLesChiffres() {
        BancEcrans banc(trousseau);
        QVERIFY(banc.taper("champCode", "04291"));
        // `champ` is the inner input item, which holds the caret; the outer field is only used to
        // find it.
        auto* saisie = banc.item("champCode")->property("champ").value<QQuickItem*>();
        for (int fois = 0; fois < 3; ++fois)
            QTest::keyClick(&banc.fenetre(), Qt::Key_Left);
        banc.saisir("5");
        QCOMPARE(saisie->property("text").toString(), QStringLiteral("042 591"));
        QCOMPARE(saisie->property("cursorPosition").toInt(), 5);
    }

    // Until the code holds six numbers, the field says so under it, and "Continuer" tells
    // screen readers why it waits.
    void continuerDitPourquoi_data() { enDeuxLangues(); }

    void continuerDitPourquoi() {
        QFETCH(QString, langue);
        BancEcrans banc(trousseau, std::nullopt, langue);
        // Asks the accessibility interface afresh on each call, since the description changes as
        // the fields are filled.
        const auto description = [&] {
            return QAccessible::queryAccessibleInterface(banc.item("boutonContinuer"))
                ->text(QAccessible::Description);
        };
        QCOMPARE(banc.texte("champCode-aide"), traduit("6 chiffres"));
        // The description lists what is still needed: both fields at first, then only the digits
        // once the address is there and the code has five.
        QCOMPARE(description(), traduit("Adresse du serveur") + ", " + traduit("6 chiffres"));
        QVERIFY(banc.taper("champAdresse", "serveur.local"));
        QVERIFY(banc.taper("champCode", "04291"));
        QCOMPARE(description(), traduit("6 chiffres"));
        banc.capturer("jumelage-code-incomplet-" + langue);
        // Goes to the code field, which still has the keyboard, and brings the code to six digits.
        banc.saisir("7");
        // With nothing left to ask for, the hint is removed and the description becomes empty.
        QVERIFY(!banc.item("champCode-aide"));
        QVERIFY(banc.item("boutonContinuer")->isEnabled());
        QCOMPARE(description(), QString());
    }

    // The spaces before "?" and ":" never break, nor does the server's command.
    void typographieFrancaise() {
        BancEcrans banc(trousseau, std::nullopt, QStringLiteral("fr"));
        // A narrow window, where the help text has to wrap and a wrong break would show in the
        // capture.
        QVERIFY(banc.redimensionner(320, 568));
        const QString aide = banc.texte("aideJumelage");
        // U+2060 forbids a break without adding any width, U+00A0 is a no-break space and U+202F a
        // narrow one. An edit to the help text has to keep these characters, which look like
        // nothing or like plain spaces in an editor.
        QVERIFY(aide.contains(QStringLiteral("causoir-\u2060serveur\u00A0-\u2060-\u2060jumeler")));
        QVERIFY(aide.contains(QStringLiteral("jumelé\u202F: Réglages")));
        QVERIFY(!aide.contains(QStringLiteral(" :")));
        banc.capturer("jumelage-formulaire-320-fr");
    }

    // Without a mouse: Tab goes through the form in reading order, Enter continues, and the
    // screen reader's press action works the buttons, which all have names.
    void auClavierEtAuLecteurDEcran() {
        essai::ServeurTest serveur({});
        serveur.etat().definirCodeJumelage(codeServeur);
        BancEcrans banc(trousseau);
        QCOMPARE(banc.nomsManquants(), QStringList());

        QVERIFY(banc.taper("champAdresse", enQString(serveur.adresse())));
        // For a text field the keyboard focus is on its inner item, so that item is checked; for a
        // button it is on the button itself.
        const auto saisie = [&](const char* nom) {
            return banc.item(nom)->property("champ").value<QQuickItem*>();
        };
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QVERIFY(saisie("champCode")->hasActiveFocus());
        banc.saisir(QString::fromStdString(codeServeur));
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QVERIFY(saisie("champNom")->hasActiveFocus());
        QTest::keyClick(&banc.fenetre(), Qt::Key_Tab);
        QVERIFY(banc.item("boutonContinuer")->hasActiveFocus());

        // Goes back from the button to the name field, to show that Return also continues from the
        // last field.
        QTest::keyClick(&banc.fenetre(), Qt::Key_Backtab);
        QTest::keyClick(&banc.fenetre(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), 10000);
        // Checked a second time because the verification panel brings buttons that were not there
        // before.
        QCOMPARE(banc.nomsManquants(), QStringList());

        QVERIFY(banc.presser("boutonAnnuler"));
        QTRY_VERIFY(banc.item("champAdresse"));
        // Works without typing again, since cancelling kept the fields.
        QVERIFY(banc.presser("boutonContinuer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("boutonConfirmer"), 10000);
        QVERIFY(banc.presser("boutonConfirmer"));
        QTRY_VERIFY_WITH_TIMEOUT(banc.item("listeView"), 10000);
    }
};

} // namespace causoir

// Generates `main`. The `.moc` include after it is needed because the `Q_OBJECT` class is defined
// in a source file, not in a header.
QTEST_MAIN(causoir::JumelageViewTest)
#include "JumelageViewTest.moc"
