#include "ui/commun/Polices.hpp"

#include "BancEcrans.hpp"

#include <QFontInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

namespace causoir {

namespace {

// A text drawn in white on black, as large as a reaction seen close.
constexpr auto fenetreTexte = R"(
import QtQuick
Window {
    property alias texte: texte.text
    property alias gras: texte.font.bold
    width: 240; height: 80; visible: true; color: "black"
    Text { id: texte; x: 10; y: 10; color: "white"; font.pixelSize: 48 }
}
)";

// Pixels whose channels differ markedly: a glyph drawn in white has none, a colour one many.
int pixelsEnCouleur(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int ecart =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            n += ecart > 60;
        }
    return n;
}

} // namespace

class PolicesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { preparerEcrans("causoir-tests-polices"); }

    // Every emoji in the colour font, also those the text font or the system's fonts draw in
    // outline (the heart, the smileys of the emoticons block, the warning sign), alone, after
    // Latin text, and in bold.
    void emojiEnCouleur_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("gras");
        for (const char* emoji : {"😍", "😄", "❤️", "❤", "🙂", "👍", "🎉", "⚠", "🚫", "🔐"})
            QTest::newRow(emoji) << QString::fromUtf8(emoji) << false;
        QTest::newRow("après du texte") << QStringLiteral("ée 😄") << false;
        QTest::newRow("en gras") << QStringLiteral("Lé ❤️") << true;
    }

    void emojiEnCouleur() {
        QFETCH(QString, texte);
        QFETCH(bool, gras);
        QQmlEngine moteur;
        QQmlComponent composant(&moteur);
        composant.setData(fenetreTexte, {});
        std::unique_ptr<QObject> objet(composant.create());
        auto* fenetre = qobject_cast<QQuickWindow*>(objet.get());
        QVERIFY2(fenetre, qPrintable(composant.errorString()));
        fenetre->setProperty("texte", texte);
        fenetre->setProperty("gras", gras);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        QVERIFY(pixelsEnCouleur(fenetre->grabWindow()) > 50);
    }

    // Read and unread rows differ by weight: each weight the screens use is a face of its own.
    void graissesReelles() {
        QCOMPARE(famillesPolices().value(0), QStringLiteral("Inter Causoir"));
        for (const auto graisse : {QFont::Normal, QFont::DemiBold, QFont::Bold}) {
            QFont police;
            police.setWeight(graisse);
            const QFontInfo info(police);
            QCOMPARE(info.family(), QStringLiteral("Inter Causoir"));
            QCOMPARE(info.weight(), int(graisse));
        }
    }
};

} // namespace causoir

QTEST_MAIN(causoir::PolicesTest)
#include "PolicesTest.moc"
