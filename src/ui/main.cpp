// Causoir: the phone client of a self-hosted Causoir server.
#include "CausoirApp.hpp"
#include "pairing/StockageTrousseau.hpp"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(CausoirPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    causoir::CausoirApp::identifier();
    const auto caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    causoir::CausoirApp causoir(std::make_unique<causoir::StockageTrousseau>(),
                                caches.toStdString());

    causoir::CausoirApp::preparerStyle();
    QQmlApplicationEngine moteur;
    if (!causoir::CausoirApp::ouvrirFenetre(moteur))
        return 1;
    return QGuiApplication::exec();
}
