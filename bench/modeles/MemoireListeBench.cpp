// Resident memory that a long list adds: the app at rest with the test server's sample data,
// then, in the same process, the app showing 10,000 conversations. Besides the resident size,
// the heap in use, to tell live data from memory the allocator keeps after a peak. The test
// server runs in a child process, as a real one runs elsewhere: its copy of the data does not
// count.
//
// Needs a D-Bus session with an unlocked keyring (the pairing is kept in the secret store):
//   prive=$(mktemp -d /tmp/cz.XXXX); . scripts/environnement.sh "$prive"
//   dbus-run-session -- sh -c 'printf pass | gnome-keyring-daemon --unlock
//   --components=secrets >/dev/null; "$@"' sh build/bench/causoir_bench_memoire_liste
#include "AppChargee.hpp"
#include "ServeurAPart.hpp"
#include "ui/BoucleQt.hpp"
#include "ui/EcransConversations.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <fstream>
#include <malloc.h>
#include <string>

namespace causoir::bancs {

namespace {

constexpr int patienceMs = 60'000; // only reached on failure
// Lets pictures load, the scene settle and the app's loop hand back what its work freed before
// reading the figures.
constexpr int reposMs = int(BoucleQt::delaiRangement.count()) + 1'000;

// VmRSS of /proc/self/status, in megabytes; 0 when unreadable.
double memoireResidenteMo() {
    std::ifstream etat("/proc/self/status");
    for (std::string ligne; std::getline(etat, ligne);)
        if (ligne.starts_with("VmRSS:"))
            return std::stod(ligne.substr(6)) / 1024;
    return 0;
}

double tasUtiliseMo() {
    const auto infos = mallinfo2();
    return double(infos.uordblks + infos.hblkhd) / (1024 * 1024);
}

// The app with the sample data, its list shown: the resident size and the heap in use.
std::pair<double, double> auRepos() {
    ServeurAPart serveur(0, 0);
    BancEcrans banc(QStringLiteral("bancs-repos"), serveur.config());
    banc.app().appliquerPhase(Qt::ApplicationActive);
    const auto& depot = banc.app().depot();
    const bool chargee = QTest::qWaitFor(
        [&] {
            return depot.convs()->size() == serveur.nombreServices() &&
                   ecrans::lignes(banc).size() == int(depot.liste(Depot::Filtre::tout()).size());
        },
        patienceMs);
    QTest::qWait(reposMs);
    return chargee ? std::pair{memoireResidenteMo(), tasUtiliseMo()} : std::pair{0.0, 0.0};
}

void mesurerMemoireListe(benchmark::State& etat) {
    for (auto _ : etat) {
        const auto [repos, tasRepos] = auRepos();
        AppChargee app(10'000, 20, std::make_unique<ServeurAPart>(10'000, 20));
        if (repos == 0 || !app.chargerListe()) {
            etat.SkipWithError("liste non chargée");
            return;
        }
        QTest::qWait(reposMs);
        const double liste = memoireResidenteMo();
        const double tasListe = tasUtiliseMo();
        etat.SetIterationTime(1);
        etat.counters["rss_repos_Mo"] = repos;
        etat.counters["rss_10000_Mo"] = liste;
        etat.counters["ajout_rss_Mo"] = liste - repos;
        etat.counters["ajout_tas_Mo"] = tasListe - tasRepos;
    }
}

} // namespace

} // namespace causoir::bancs

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == causoir::bancs::optionServeur)
        return causoir::bancs::servirAPart(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QGuiApplication application(argc, argv);
    causoir::preparerEcrans("causoir-bancs-memoire");
    QAccessible::setActive(false);
    benchmark::RegisterBenchmark("memoire_liste_10000", causoir::bancs::mesurerMemoireListe)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
