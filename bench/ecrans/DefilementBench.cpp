// Frame times while scrolling at a steady pace: the list of 5,000 conversations from its top to
// its end, then a thread of 2,000 messages from its newest to its oldest.
#include "AppChargee.hpp"
#include "BancsEcrans.hpp"
#include "Defilement.hpp"

#include <QTest>
#include <numeric>

namespace causoir::bancs {

namespace {

// A brisk fling: 3,600 points a second at 60 frames a second.
constexpr double pas = 60;
// Keeps a run short should a view never report its end.
constexpr std::size_t imagesMax = 20'000;

void rapporter(benchmark::State& etat, const Defilement& mesures) {
    etat.SetIterationTime(std::accumulate(mesures.etapes.begin(), mesures.etapes.end(), 0.0) /
                          1000);
    etat.counters["images"] = double(mesures.images.size());
    etat.counters["mediane_ms"] = centile(mesures.images, 0.5);
    etat.counters["p99_ms"] = centile(mesures.images, 0.99);
    etat.counters["etape_mediane_ms"] = centile(mesures.etapes, 0.5);
    etat.counters["etape_p99_ms"] = centile(mesures.etapes, 0.99);
}

} // namespace

void defilerListe(benchmark::State& etat) {
    AppChargee app(5'000, 20);
    if (!app.chargerListe()) {
        etat.SkipWithError("liste non chargée");
        return;
    }
    // The first rows' pictures, before the finger moves.
    QTest::qWait(500);
    for (auto _ : etat)
        rapporter(etat, defiler(app.banc().fenetre(), *app.liste(), pas, imagesMax));
}

void defilerFil(benchmark::State& etat) {
    AppChargee app(50, 2'000);
    if (!app.chargerListe() || !app.chargerFil()) {
        etat.SkipWithError("fil non chargé");
        return;
    }
    QTest::qWait(500);
    // Every run from the same place, the same distance.
    if (!app.fil()->property("atYEnd").toBool()) {
        etat.SkipWithError("fil pas à sa fin");
        return;
    }
    // A finger that goes up leaves the newest message and the thread stops following it; the
    // steps set from here are no gesture, so the thread is told, else it goes back down.
    app.fil()->setProperty("suivre", false);
    for (auto _ : etat)
        rapporter(etat, defiler(app.banc().fenetre(), *app.fil(), -pas, imagesMax));
}

} // namespace causoir::bancs
