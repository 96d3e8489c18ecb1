#include "CausoirApp.hpp"

#include "commun/Polices.hpp"
#include "connection/ConnexionServeur.hpp"
#include "pairing/StockageTrousseau.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QStandardPaths>

namespace causoir {

namespace {

// Events of the connection come from its own thread and run on the main thread, in order. The
// application object outlives every connection event worth running; the store's callback
// checks that the store still exists.
void posterPrincipal(std::function<void()> travail) {
    if (auto* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(travail), Qt::QueuedConnection);
}

} // namespace

CausoirApp::CausoirApp(std::unique_ptr<StockageConfig> stockage, std::filesystem::path baseCaches,
                       DelaisConnexion delais, QObject* parent)
    : QObject(parent)
    , stockage_(std::move(stockage))
    , depot_(*stockage_, fabriqueConnexionServeur(baseCaches, posterPrincipal, delais), baseCaches)
    , depotQml_(depot_, *stockage_, this)
    , langue_(this) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CausoirApp::appliquerPhase);
    appliquerPhase(QGuiApplication::applicationState());
}

void CausoirApp::appliquerPhase(Qt::ApplicationState etat) {
    const bool actif = etat == Qt::ApplicationActive;
    depot_.premierPlan().definir(actif);
    if (actif)
        depot_.brancher();
    else
        depot_.debrancher();
}

std::unique_ptr<CausoirApp> CausoirApp::demarrer() {
    identifier();
    preparerStyle();
    const auto caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return std::make_unique<CausoirApp>(std::make_unique<StockageTrousseau>(),
                                        caches.toStdString());
}

void CausoirApp::identifier() {
    QGuiApplication::setApplicationName(QStringLiteral("causoir"));
    QGuiApplication::setOrganizationName(QStringLiteral("causoir"));
    QGuiApplication::setDesktopFileName(QStringLiteral("causoir"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/images/Logo.svg")));
}

void CausoirApp::preparerStyle() {
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    installerPolices();
}

QQuickWindow* CausoirApp::ouvrirFenetre(QQmlApplicationEngine& moteur) {
    moteur.addImportPath(QStringLiteral("qrc:/qt/qml"));
    moteur.load(QUrl(QStringLiteral("qrc:/qt/qml/Causoir/racine/Fenetre.qml")));
    const auto racines = moteur.rootObjects();
    return racines.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(racines.constFirst());
}

} // namespace causoir
