// Start-up: the app created with a stored pairing, its window loaded, brought to the
// foreground, up to the first frame in which the list shows rows of the sample data.
#include "BancsEcrans.hpp"
#include "ServeurTest.hpp"
#include "pairing/StockageTrousseau.hpp"
#include "ui/CausoirApp.hpp"
#include "ui/EcransConversations.hpp"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <optional>

namespace causoir::bancs {

namespace {

using horloge = std::chrono::steady_clock;

const std::string trousseau = serviceTrousseau() + ".test.bancs-demarrage";

double millisecondes(horloge::duration duree) {
    return std::chrono::duration<double, std::milli>(duree).count();
}

bool montreDesLignes(const QQuickWindow& fenetre) {
    const auto lignes = ecrans::descendants(fenetre.contentItem(), QStringLiteral("ligneConv-"));
    return std::ranges::any_of(lignes, &QQuickItem::isVisible);
}

// Stores `config` (none deletes) under the bench's item; done once this returns, since the
// secret store's end waits for what was asked of it.
void stocker(const std::optional<ConfigServeur>& config) {
    StockageTrousseau([](auto) {}, trousseau).enregistrer(config);
}

} // namespace

void mesurerDemarrage(benchmark::State& etat) {
    essai::ServeurTest serveur({});
    stocker(ecrans::configPour(serveur));
    QTemporaryDir caches;
    for (auto _ : etat) {
        std::optional<horloge::time_point> fenetreChargee, conversations, image;
        QEventLoop boucle;
        const auto debut = horloge::now();

        // The app's own delays, not the tests' short ones.
        auto app = std::make_unique<CausoirApp>(
            [](StockageConfig::PosterReponses poster) {
                return std::make_unique<StockageTrousseau>(std::move(poster), trousseau);
            },
            caches.path().toStdString());
        const auto recues = app->depot().convs().observer([&] {
            if (!conversations)
                conversations = horloge::now();
        });
        auto moteur = std::make_unique<QQmlApplicationEngine>();
        QQuickWindow* fenetre = CausoirApp::ouvrirFenetre(*moteur);
        if (!fenetre) {
            etat.SkipWithError("fenêtre non chargée");
            break;
        }
        fenetreChargee = horloge::now();
        QObject::connect(fenetre, &QQuickWindow::frameSwapped, &boucle, [&] {
            const auto maintenant = horloge::now();
            if (!image && montreDesLignes(*fenetre)) {
                image = maintenant;
                boucle.quit();
            }
        });
        app->appliquerPhase(Qt::ApplicationActive);
        QTimer::singleShot(ecrans::patienceMs, &boucle, &QEventLoop::quit);
        boucle.exec();
        if (!image || !conversations) {
            etat.SkipWithError("liste jamais affichée");
            break;
        }

        etat.SetIterationTime(millisecondes(*image - debut) / 1000);
        etat.counters["fenetre_ms"] = millisecondes(*fenetreChargee - debut);
        etat.counters["conversations_ms"] = millisecondes(*conversations - debut);
        etat.counters["premiere_liste_ms"] = millisecondes(*image - debut);
        moteur.reset();
        app.reset();
    }
    stocker(std::nullopt);
}

} // namespace causoir::bancs
