#pragma once

#include "BoucleQt.hpp"
#include "DepotQml.hpp"
#include "LangueQml.hpp"
#include "bureau/CompteNonLues.hpp"
#include "bureau/Notifieur.hpp"
#include "connection/DelaisConnexion.hpp"
#include "pairing/StockageConfig.hpp"
#include "store/Depot.hpp"

#include <QObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <filesystem>
#include <functional>
#include <memory>

namespace causoir {

// The application object: the one store, for the application's life, with the adapters the
// screens use, the main loop through which everything reaches the GUI thread, and the rule
// that connects the store while the application runs.
//
// Main thread only. Create it once the QGuiApplication exists and has its name, before any QML
// engine that shows the screens; destroy it after those engines.
class CausoirApp : public QObject {
    Q_OBJECT

public:
    // Makes the secret store, which answers through the app's loop.
    using FabriqueStockage =
        std::function<std::unique_ptr<StockageConfig>(StockageConfig::PosterReponses)>;

    // The store reads the stored configuration from the secret store `fabriqueStockage` makes;
    // media are cached under `baseCaches`; the connection keeps `delais`. The foreground rule
    // runs once now with the application's current state.
    CausoirApp(const FabriqueStockage& fabriqueStockage, std::filesystem::path baseCaches,
               DelaisConnexion delais = {}, QObject* parent = nullptr);

    Depot& depot() { return depot_; }
    DepotQml& depotQml() { return depotQml_; }

    // Active: in the foreground, connected, and the open thread marked read. Otherwise not in
    // the foreground: on a desktop the connection stays while the window exists (another window
    // has the focus, or it is minimised), so that messages still arrive; once the platform has
    // reported a suspension, the connection is dropped too. The store keeps its data.
    void appliquerPhase(Qt::ApplicationState etat);

    // The application as a user runs it: named and styled, over the system's secret store and
    // the user's cache directory. Call once the QGuiApplication exists.
    static std::unique_ptr<CausoirApp> demarrer();

    // Gives the application its names, which place its settings and caches and match its
    // desktop entry, and its icon; call once the QGuiApplication exists.
    static void identifier();

    // The Quick Controls style whose colours follow the theme's palette, and the app's fonts;
    // call before the first QML engine.
    static void preparerStyle();

    // Loads the application's window into the engine; null when it could not be loaded (the
    // engine has reported why). The executable must import the "Causoir" QML plugin.
    static QQuickWindow* ouvrirFenetre(QQmlApplicationEngine& moteur);

private:
    BoucleQt boucle_;
    std::unique_ptr<StockageConfig> stockage_;
    Depot depot_;
    DepotQml depotQml_;
    LangueQml langue_;
    CompteNonLues compteNonLues_;
    Notifieur notifieur_;
    bool suspendLesApplications_ = false;
};

} // namespace causoir
