// causoir-apercu FICHIER [SECONDES]: the app as it starts, with its own settings and secret
// store, for where there is no screen: after SECONDES (3 by default) it saves its window as a
// PNG image in FICHIER and quits. Run it with QT_QPA_PLATFORM=offscreen.
#include "ui/CausoirApp.hpp"

#include <QGuiApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <iostream>

Q_IMPORT_QML_PLUGIN(CausoirPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool nombre = true;
    const int secondes = arguments.size() > 2 ? arguments[2].toInt(&nombre) : 3;
    if (arguments.size() < 2 || arguments.size() > 3 || !nombre || secondes < 0) {
        std::cerr << "usage: causoir-apercu FICHIER [SECONDES]\n";
        return 2;
    }

    const auto causoir = causoir::CausoirApp::demarrer();
    QQmlApplicationEngine moteur;
    QQuickWindow* fenetre = causoir::CausoirApp::ouvrirFenetre(moteur);
    if (!fenetre)
        return 1;

    int statut = 0;
    QTimer::singleShot(secondes * 1000, &application, [&] {
        if (!fenetre->grabWindow().save(arguments[1]))
            statut = 1;
        QGuiApplication::quit();
    });
    QGuiApplication::exec();
    return statut;
}
