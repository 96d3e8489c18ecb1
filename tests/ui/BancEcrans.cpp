/*
 * Runs the app in a real window and drives it for the screen tests. The constructor fills the
 * test's secret-store item, builds the app, then its QML engine and window, and waits until the
 * window is exposed and the configuration read. From then on, lookups walk the live object tree
 * afresh at each call, and the actions send events to whatever the lookup found. A failed start
 * leaves the window pointer null, so that lookups find nothing. Call preparerEcrans before
 * constructing a bench, as settings and accessibility are set up there.
 */
#include "BancEcrans.hpp"

#include "localization/Traduction.hpp"
#include "support/DelaisCourts.hpp"
#include "ui/formats/Typographie.hpp"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <deque>
#include <set>

// Refers to the plugin's symbol, so that a statically linked QML module is kept by the linker.
Q_IMPORT_QML_PLUGIN(CausoirPlugin)

namespace causoir {

namespace {

// Every object under the window, through both item children (popups sit in the overlay) and
// object children (a popup belongs to the item that declares it).
std::vector<QObject*> tousLesObjets(QQuickWindow* fenetre) {
    // Breadth first, so objects nearer the content item come earlier in the result.
    std::vector<QObject*> resultat;
    std::set<QObject*> vus;
    std::deque<QObject*> aVoir;
    if (fenetre)
        aVoir.push_back(fenetre->contentItem());
    while (!aVoir.empty()) {
        QObject* objet = aVoir.front();
        aVoir.pop_front();
        // An item is often reached twice, as an object child and as an item child; the set keeps
        // one entry for it and ends any cycle.
        if (!objet || !vus.insert(objet).second)
            continue;
        resultat.push_back(objet);
        for (QObject* enfant : objet->children())
            aVoir.push_back(enfant);
        if (auto* item = qobject_cast<QQuickItem*>(objet))
            for (QQuickItem* enfant : item->childItems())
                aVoir.push_back(enfant);
    }
    return resultat;
}

// Longer than any operation of the secret store, which answers within its own delay.
constexpr int patienceStockageMs =
    int(std::chrono::milliseconds(2 * delaiTrousseau).count()) + 1'000;

// The shared short waits, with room for a loaded machine: every screen test connects.
DelaisConnexion delaisEcrans() {
    using namespace std::chrono_literals;
    // Only the authentication and link waits grow, from 2 s to 5 s; the others stay as short as in
    // the shared set.
    auto delais = delaisCourts();
    delais.authentification = 5s;
    delais.lien = {5s, 5s, 5s};
    return delais;
}

// An item counts as visible only if its ancestors are too. An object that is neither an item nor
// has an "opened" property gives an invalid variant, hence false.
bool visible(const QObject* objet) {
    if (const auto* item = qobject_cast<const QQuickItem*>(objet))
        return item->isVisible();
    // A popup: "opened" once its opening transition is over.
    return objet->property("opened").toBool();
}

} // namespace

void preparerEcrans(const char* nomApplication) {
    QStandardPaths::setTestModeEnabled(true);
    // As with a screen reader running: controls then expose their roles and names.
    QAccessible::setActive(true);
    QGuiApplication::setApplicationName(QString::fromUtf8(nomApplication));
    QGuiApplication::setOrganizationName(QStringLiteral("causoir"));
    // Must follow the two names above: a default QSettings picks its storage from them. Clearing
    // it keeps one run's choices out of the next.
    QSettings().clear();
    CausoirApp::preparerStyle();
}

// To be called from a test's _data function; the column has to exist before the rows are filled.
void enDeuxLangues() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("fr") << "fr";
    QTest::newRow("en") << "en";
}

QString affiche(const QString& texte) {
    return QString::fromStdString(typographier(texte.toStdString()));
}

// Translates first, then sets the spacing, so the spaces are those of the translated text. The
// result depends on the language at the time of the call: compute it after the bench has set its
// own.
QString traduit(const char* francais) {
    return affiche(QString::fromStdString(traduire(francais)));
}

BancEcrans::BancEcrans(const QString& trousseau, std::optional<ConfigServeur> config,
                       const QString& langue) {
    // The suffix gives the test an item apart from the app's own; two tests passing the same name
    // share one.
    const auto service = serviceTrousseau() + ".test." + trousseau.toStdString();
    app_ = std::make_unique<CausoirApp>(
        [&](StockageConfig::PosterReponses poster) {
            auto stockage = std::make_unique<StockageTrousseau>(std::move(poster), service);
            stockage->enregistrer(config); // before the app reads it; none only deletes
            // Ownership goes to the app with the return below; this pointer is only borrowed and
            // is valid until app_ is reset.
            stockage_ = stockage.get();
            return stockage;
        },
        caches_.path().toStdString(), delaisEcrans());
    // Chosen before the QML is loaded, so that the first display is already in this language.
    Langue::partagee().definirChoix(langue.toStdString());
    moteur_ = std::make_unique<QQmlApplicationEngine>();
    fenetre_ = CausoirApp::ouvrirFenetre(*moteur_);
    // The screens show once the stored configuration is read.
    if (fenetre_ &&
        (!QTest::qWaitForWindowExposed(fenetre_) ||
         !QTest::qWaitFor([this] { return *app_->depot().configChargee(); }, patienceStockageMs)))
        fenetre_ = nullptr;
}

BancEcrans::~BancEcrans() {
    // The order matters: the screens go while the app still exists, and the deletion is asked
    // before app_.reset() ends the store that stockage_ points to.
    moteur_.reset();
    stockage_->effacer();
    app_.reset(); // its secret store ends once the deletion is done
}

std::optional<ConfigServeur> BancEcrans::stocke() {
    // The outer optional says whether the answer came, the inner one whether a configuration is
    // stored. A timeout and an empty store both come back as nullopt.
    std::optional<std::optional<ConfigServeur>> lue;
    stockage_->charger([&](std::optional<ConfigServeur> config) { lue = std::move(config); });
    return QTest::qWaitFor([&] { return lue.has_value(); }, patienceStockageMs) ? *lue
                                                                                : std::nullopt;
}

QObject* BancEcrans::objet(const QString& nom) const {
    // When several visible objects share the name, the first in breadth-first order wins.
    for (QObject* candidat : tousLesObjets(fenetre_))
        if (candidat->objectName() == nom && visible(candidat))
            return candidat;
    return nullptr;
}

QQuickItem* BancEcrans::item(const QString& nom) const {
    // An open popup is an object but not an item: objet() finds it, while this gives null.
    return qobject_cast<QQuickItem*>(objet(nom));
}

QQuickItem* BancEcrans::pose(const QString& nom) {
    // Until then, items that just came (a new chip) lie at their parent's origin, over the one
    // the user sees there, and take its clicks.
    if (fenetre_ && !QQuickTest::qWaitForPolish(fenetre_))
        return nullptr;
    // Looked up after the wait, not before: waiting runs the event loop, which can create or
    // destroy items.
    return item(nom);
}

QString BancEcrans::texte(const QString& nom) const {
    const QObject* trouve = objet(nom);
    // A missing object, one without a "text" property and an empty text all give an empty string.
    return trouve ? trouve->property("text").toString() : QString();
}

QStringList BancEcrans::textesVisibles() const {
    QStringList textes;
    for (QObject* candidat : tousLesObjets(fenetre_)) {
        const auto* item = qobject_cast<QQuickItem*>(candidat);
        const QVariant texte = candidat->property("text");
        // A popup object itself is passed over here, but the items it shows are reached through
        // the overlay. The order is that of the walk, not the reading order.
        if (item && item->isVisible() && texte.isValid() && !texte.toString().isEmpty())
            textes.append(texte.toString());
    }
    return textes;
}

QStringList BancEcrans::nomsManquants() const {
    QStringList manquants;
    for (QObject* objet : tousLesObjets(fenetre_)) {
        auto* item = qobject_cast<QQuickItem*>(objet);
        // Matched by class name because these Qt Quick types have no public header; inherits()
        // also accepts types derived from them.
        const bool controle = objet->inherits("QQuickAbstractButton") ||
                              objet->inherits("QQuickTextInput") ||
                              objet->inherits("QQuickTextEdit");
        if (!item || !controle || !item->isVisible())
            continue;
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(item);
        // A name made only of spaces counts as missing, as does a control without an accessible
        // interface.
        if (!interface || interface->text(QAccessible::Name).trimmed().isEmpty())
            manquants.append(QString::fromUtf8(objet->metaObject()->className()) + " " +
                             objet->objectName());
    }
    return manquants;
}

bool BancEcrans::cliquer(const QString& nom) {
    QQuickItem* cible = pose(nom);
    if (!cible)
        return false;
    // Scene coordinates are the window's own, which mouseClick expects. True means that the click
    // was sent: an item lying on top would receive it instead.
    const QPointF centre = cible->mapToScene(QPointF(cible->width() / 2, cible->height() / 2));
    QTest::mouseClick(fenetre_, Qt::LeftButton, {}, centre.toPoint());
    return true;
}

bool BancEcrans::presser(const QString& nom) {
    QQuickItem* cible = pose(nom);
    QAccessibleInterface* interface =
        cible ? QAccessible::queryAccessibleInterface(cible) : nullptr;
    QAccessibleActionInterface* actions = interface ? interface->actionInterface() : nullptr;
    // Covers a missing item, a missing interface and an item without the press action, such as a
    // plain text. No position is involved, so unlike cliquer() this does not depend on what lies
    // above the item.
    if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

bool BancEcrans::taper(const QString& champ, const QString& texte) {
    QQuickItem* conteneur = pose(champ);
    // A labelled field: the text field is the one child that takes the keyboard.
    QQuickItem* saisie = conteneur ? conteneur->property("champ").value<QQuickItem*>() : nullptr;
    if (!saisie)
        return false;
    const QPointF centre = saisie->mapToScene(QPointF(saisie->width() / 2, saisie->height() / 2));
    QTest::mouseClick(fenetre_, Qt::LeftButton, {}, centre.toPoint());
    // Without the focus, the keys below would go to another control, so nothing is typed.
    if (!saisie->hasActiveFocus())
        return false;
    // What is typed replaces what the field held.
    QTest::keyClick(fenetre_, Qt::Key_A, Qt::ControlModifier);
    saisir(texte);
    return true;
}

void BancEcrans::saisir(const QString& texte) {
    // Goes by code point, not by UTF-16 unit, so that an emoji such as U+1F389 arrives as one key
    // event carrying both its surrogates.
    for (const char32_t point : texte.toUcs4()) {
        const QString caractere = QString::fromUcs4(&point, 1);
        // Qt's key codes for ASCII letters are those of the capitals: "a" gives 0x41, Key_A.
        // Beyond ASCII, "é" for instance, the key is unknown and the event's text alone carries
        // the character.
        const auto touche =
            point < 0x80 ? Qt::Key(QChar(point).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, fenetre_, touche, caractere, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, fenetre_, touche, caractere, Qt::NoModifier);
    }
}

bool BancEcrans::redimensionner(int largeur, int hauteur) {
    if (!fenetre_)
        return false;
    fenetre_->resize(largeur, hauteur);
    const auto* contenu = fenetre_->contentItem();
    // The content item takes its new size through the event loop, so this waits on the scene
    // itself rather than on the window's requested size.
    return QTest::qWaitFor(
        [&] { return int(contenu->width()) == largeur && int(contenu->height()) == hauteur; });
}

QString BancEcrans::repertoireCaptures() {
    // QStringLiteral needs a string literal, so the build must define this macro as a quoted path.
    return QStringLiteral(CAUSOIR_CAPTURES);
}

void BancEcrans::capturer(const QString& nom) {
    if (!fenetre_)
        return;
    // save() does not create directories. A capture of the same name is overwritten.
    QDir().mkpath(repertoireCaptures());
    fenetre_->grabWindow().save(repertoireCaptures() + QLatin1Char('/') + nom +
                                QStringLiteral(".png"));
}

} // namespace causoir
