// Resident memory: the list showing 10,000 conversations held in the store, then 100 camera
// pictures decoded through the app's picture cache, first at the side of the list's avatars,
// then at the side a thread's picture asks for.
#include "AppChargee.hpp"
#include "BancsEcrans.hpp"
#include "PhotosGenerees.hpp"
#include "ui/images/CacheImages.hpp"

#include <QTest>
#include <QThreadPool>
#include <chrono>
#include <fstream>
#include <string>

namespace causoir::bancs {

namespace {

// As LigneConv.qml shows avatars, and as ImagePiece.qml asks of ImageDistante.
constexpr double coteAvatar = 52;
constexpr double coteImagePiece = 600;

// VmRSS of /proc/self/status, in megabytes; 0 when unreadable.
double memoireResidenteMo() {
    std::ifstream etat("/proc/self/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.starts_with("VmRSS:"))
            return std::stod(ligne.substr(6)) / 1024;
    return 0;
}

// Decodes every picture on the pool, as ImageDistante does.
void decoder(const QStringList& photos, double cote, double densite) {
    for (const auto& photo : photos)
        QThreadPool::globalInstance()->start(
            [photo, cote, densite] { CacheImages::partage().imagePour(photo, cote, densite); });
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace

void mesurerMemoire(benchmark::State& etat) {
    RepertoireTemporaire dossierPhotos;
    const auto photos = ecrirePhotos(dossierPhotos.chemin(), 100, QSize(1200, 900));
    AppChargee app(10'000, 20);
    if (photos.size() != 100 || !app.chargerListe()) {
        etat.SkipWithError("liste ou images non prêtes");
        return;
    }
    // The rows on screen have their pictures.
    QTest::qWait(500);
    const double densite = app.banc().fenetre().effectiveDevicePixelRatio();
    for (auto _ : etat) {
        etat.counters["rss_liste_Mo"] = memoireResidenteMo();
        const auto debut = std::chrono::steady_clock::now();
        decoder(photos, coteAvatar, densite);
        etat.counters["rss_avatars_Mo"] = memoireResidenteMo();
        decoder(photos, coteImagePiece, densite);
        etat.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
        etat.counters["rss_Mo"] = memoireResidenteMo();
        etat.counters["images_gardees"] = double(CacheImages::partage().taille());
    }
}

} // namespace causoir::bancs
