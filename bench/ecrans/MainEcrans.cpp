// Benchmarks of the screens, offscreen, against the real store, the real secret store and the
// test server over loopback TLS. The pairing is kept in the secret store: run them in a D-Bus
// session with an unlocked keyring, from the top of the sources (the last two lines are one
// command):
//   prive=$(mktemp -d /tmp/cz.XXXX); . scripts/environnement.sh "$prive"
//   dbus-run-session -- sh -c 'printf pass | gnome-keyring-daemon --unlock
//   --components=secrets >/dev/null; "$@"' sh build/bench/causoir_bench_ecrans
// They run in the order below, start-up first while nothing is loaded yet; the scene graph is
// the software one, as offscreen has no GPU.
#include "BancsEcrans.hpp"
#include "ui/BancEcrans.hpp"

#include <QAccessible>
#include <QGuiApplication>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QGuiApplication application(argc, argv);
    causoir::preparerEcrans("causoir-bancs-ecrans");
    // As most people use the app: without a screen reader.
    QAccessible::setActive(false);

    using namespace causoir::bancs;
    const auto enregistrer = [](const char* nom, void (*mesure)(benchmark::State&)) {
        benchmark::RegisterBenchmark(nom, mesure)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    enregistrer("demarrage", mesurerDemarrage);
    enregistrer("memoire", mesurerMemoire);
    enregistrer("defilement/liste_5000", defilerListe);
    enregistrer("defilement/fil_2000", defilerFil);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
