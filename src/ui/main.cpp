// Causoir: the phone client of a self-hosted Causoir server.
#include "CausoirApp.hpp"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(CausoirPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const auto causoir = causoir::CausoirApp::demarrer();
    QQmlApplicationEngine moteur;
    if (!causoir::CausoirApp::ouvrirFenetre(moteur))
        return 1;
    return QGuiApplication::exec();
}
