#include "CausoirApp.hpp"

#include "commun/Polices.hpp"
#include "connection/ConnexionServeur.hpp"
#include "pairing/StockageTrousseau.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QStandardPaths>

namespace causoir {

CausoirApp::CausoirApp(const FabriqueStockage& fabriqueStockage, std::filesystem::path baseCaches,
                       DelaisConnexion delais, QObject* parent)
    : QObject(parent)
    , stockage_(fabriqueStockage(boucle_.poster()))
    , depot_(*stockage_, fabriqueConnexionServeur(baseCaches, boucle_.poster(), delais), baseCaches)
    , depotQml_(depot_, *stockage_, boucle_.poster(), this)
    , langue_(this)
    , compteNonLues_(depot_, QDBusConnection::sessionBus())
    , notifieur_(depot_, QDBusConnection::sessionBus()) {
    // Until the platform says it suspends apps, the app is on a desktop: connected while it
    // runs, even started minimised.
    depot_.brancherHorsPremierPlan(true);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CausoirApp::appliquerPhase);
    appliquerPhase(QGuiApplication::applicationState());
}

void CausoirApp::appliquerPhase(Qt::ApplicationState etat) {
    // Only platforms that suspend applications report it; from then on they get the rule of a
    // phone, where an app away from the screen lets its connection go.
    if (etat == Qt::ApplicationSuspended) {
        suspendLesApplications_ = true;
        depot_.brancherHorsPremierPlan(false);
    }
    const bool actif = etat == Qt::ApplicationActive;
    depot_.premierPlan().definir(actif);
    if (actif) {
        depot_.brancher();
        // What came into the open thread while the user looked elsewhere is seen now.
        if (const auto& ouverte = *depot_.ouverte())
            depot_.marquerLu(*ouverte);
    } else if (suspendLesApplications_) {
        depot_.debrancher();
    }
}

std::unique_ptr<CausoirApp> CausoirApp::demarrer() {
    identifier();
    preparerStyle();
    const auto caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return std::make_unique<CausoirApp>(
        [](StockageConfig::PosterReponses poster) {
            return std::make_unique<StockageTrousseau>(std::move(poster));
        },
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
