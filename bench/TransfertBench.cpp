// A media file fetched with fichier from the test server, beside the same bytes read raw over
// the same kind of TLS 1.3 loopback link, in the same run. The server runs in a child process
// so that the memory figures ("pic_Mio": the rise of the peak resident size during one
// transfer) are the client's alone.
#include "RepertoireTemporaire.hpp"
#include "ServeurTest.hpp"
#include "connection/BouclePrincipale.hpp"
#include "connection/ConnexionServeur.hpp"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <fstream>
#include <iostream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using asio::ip::tcp;
using namespace causoir;

constexpr std::size_t mio = 1 << 20;
constexpr std::size_t tailleMorceau = 256 * 1024; // as the link reads

// What the parent knows of the child: the process number comes from fork, the rest from the line
// the child writes to the pipe.
struct Serveur {
    std::string adresse, empreinte, jeton;
    std::uint16_t portBrut = 0;
    pid_t processus = 0;
};
Serveur serveur;

// Used by the child to register the files and by the client to ask for them, so both sides agree.
// Sizes must be whole MiB: 8 * mio gives "/bench/8Mio.bin".
std::string chemin(std::size_t taille) {
    return "/bench/" + std::to_string(taille / mio) + "Mio.bin";
}

// Serves, on every connection, as many bytes as the client asks for on its first line.
void servirBrut(tcp::acceptor& accepteur, ssl::context& contexte) {
    // One block is sent again and again, so the server holds 256 KiB whatever the size asked for;
    // 64 MiB takes 256 writes.
    const std::string octets(tailleMorceau, 'x');
    // Connections are served one after the other, which is enough for a client that opens one per
    // iteration.
    for (;;) {
        ssl::stream<tcp::socket> flux(accepteur.accept(), contexte);
        flux.handshake(ssl::stream_base::server);
        asio::streambuf demande;
        asio::read_until(flux, demande, '\n');
        std::size_t reste = std::stoul(std::string(std::istreambuf_iterator<char>(&demande), {}));
        while (reste > 0) {
            const auto n = std::min(reste, octets.size());
            asio::write(flux, asio::buffer(octets.data(), n));
            reste -= n;
        }
        // The client drops the connection once it has its bytes, without a TLS shutdown, so an
        // error here is expected and must not end the loop.
        boost::system::error_code ignoree;
        flux.shutdown(ignoree);
    }
}

// The child: the test server with the files, and the raw server; it ends with its parent.
[[noreturn]] void enfant(int tube) {
    essai::ServeurTest test{{}};
    for (std::size_t taille : {8 * mio, 64 * mio})
        test.medias().ajouter(chemin(taille), std::string(taille, '\x5a'));
    const auto identite = essai::Identite::creer();
    ssl::context contexte(ssl::context::tls_server);
    SSL_CTX_set_min_proto_version(contexte.native_handle(), TLS1_3_VERSION);
    contexte.use_certificate(asio::buffer(identite.certificatPem), ssl::context::pem);
    contexte.use_private_key(asio::buffer(identite.clePem), ssl::context::pem);
    asio::io_context io;
    // Port 0 lets the system pick a free one, which the announcement then passes to the parent.
    tcp::acceptor accepteur(io, {asio::ip::address_v4::loopback(), 0});

    // Four fields parted by spaces, in the order main reads them; the line feed tells main that
    // the announcement is complete.
    const auto annonce = test.adresse() + " " + test.empreinte() + " " +
                         test.etat().enregistrerAppareil("bench") + " " +
                         std::to_string(accepteur.local_endpoint().port()) + "\n";
    if (write(tube, annonce.data(), annonce.size()) != ssize_t(annonce.size()))
        _exit(1);
    // The thread borrows locals of this function, which stay alive because the function never
    // returns.
    std::thread([&] { servirBrut(accepteur, contexte); }).detach();
    // An orphan adopted by process 1 sees its parent's number become 1; this is checked five times
    // a second.
    while (getppid() != 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Ends the process at once, with the detached thread still in its loop and without running
    // destructors.
    _exit(0);
}

// Finds the line that starts with the key and returns its number in KiB: stol skips the blanks
// after the colon and stops before the unit. A missing key gives 0.
long statutKio(const std::string& cle) {
    std::ifstream statut("/proc/self/status");
    for (std::string ligne; std::getline(statut, ligne);)
        if (ligne.starts_with(cle + ":"))
            return std::stol(ligne.substr(cle.size() + 1));
    return 0;
}

// CPU time of the whole process (every thread of the client), in milliseconds.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// CPU time of the server's process, in milliseconds.
double cpuServeurMs() {
    std::ifstream stat("/proc/" + std::to_string(serveur.processus) + "/stat");
    std::string champ;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> champ; ++i)
        if (i == 14 || i == 15) // utime and stime; the name (field 2) holds no space here
            ticks += std::stod(champ);
    // Converts clock ticks to milliseconds: at 100 ticks a second, 250 ticks are 2,500 ms.
    return ticks * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// Brings the peak resident size back to the current one.
void remettrePic() {
    // Writing 5 makes Linux reset VmHWM to the current resident size. The temporary stream closes
    // at the end of the statement, so the write is done when the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}

void fichier(benchmark::State& etat, std::size_t taille) {
    RepertoireTemporaire caches;
    BouclePrincipale principale;
    // Callbacks are delivered through this main loop, so waiting means running it until the
    // condition holds or 20 seconds have passed.
    const auto attendre = [&](const std::function<bool()>& condition) {
        return principale.executerJusqua(condition, BouclePrincipale::Horloge::now() +
                                                        std::chrono::seconds(20));
    };
    bool branche = false;
    auto connexion = std::make_shared<ConnexionServeur>(
        ConfigServeur{serveur.adresse, serveur.empreinte, serveur.jeton, "bench"}, caches.chemin(),
        principale.poster(), [&](std::vector<Nouvelle> lot) {
            for (const auto& n : lot)
                branche |= std::holds_alternative<nouvelle::Branche>(n);
        });
    connexion->demarrer();
    // The loop starts only once the link has reported itself connected, so setting it up is not
    // timed.
    if (!attendre([&] { return branche; })) {
        etat.SkipWithError("pas de lien");
        return;
    }
    double pic = 0;
    const double cpuAvant = cpuMs();
    const double serveurAvant = cpuServeurMs();
    for (auto _ : etat) {
        etat.PauseTiming();
        // Without the cached copy of the previous turn, each iteration has to fetch the file
        // again.
        std::filesystem::remove(connexion->cheminCache(chemin(taille)));
        // The current size is read before the peak is reset, so the later difference is the rise
        // due to this transfer.
        const long avant = statutKio("VmRSS");
        remettrePic();
        etat.ResumeTiming();

        // The outer optional tells whether the answer has come, the inner one whether it holds a
        // path or a failure.
        std::optional<std::optional<std::filesystem::path>> local;
        connexion->fichier(chemin(taille), [&](auto l) { local = l; });
        attendre([&] { return local.has_value(); });

        etat.PauseTiming();
        if (!*local || std::filesystem::file_size(**local) != taille)
            etat.SkipWithError("transfert manqué");
        // Keeps the worst rise over the iterations, turned from KiB to MiB.
        pic = std::max(pic, double(statutKio("VmHWM") - avant) / 1024);
        etat.ResumeTiming();
    }
    etat.SetBytesProcessed(std::int64_t(etat.iterations() * taille));
    etat.counters["pic_Mio"] = pic;
    // The CPU figures ignore PauseTiming, so they also include the small work done while the timer
    // is paused.
    etat.counters["cpu_client_ms"] = (cpuMs() - cpuAvant) / double(etat.iterations());
    etat.counters["cpu_serveur_ms"] = (cpuServeurMs() - serveurAvant) / double(etat.iterations());
    bool finie = false;
    // The loop keeps running until the connection says it has ended, because the loop and the
    // cache directory are destroyed on return.
    connexion->terminer([&] { finie = true; });
    attendre([&] { return finie; });
}

// The same bytes read raw; `versFichier` writes them to a file as fichier does, else drops them.
void brut(benchmark::State& etat, std::size_t taille, bool versFichier) {
    RepertoireTemporaire repertoire;
    asio::io_context io;
    ssl::context contexte(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(contexte.native_handle(), TLS1_3_VERSION);
    std::vector<char> tampon(tailleMorceau);
    const double cpuAvant = cpuMs();
    const double serveurAvant = cpuServeurMs();
    for (auto _ : etat) {
        // Each iteration opens its own connection, so the TCP connect and the TLS handshake are
        // part of the time.
        ssl::stream<tcp::socket> flux(io, contexte);
        flux.lowest_layer().connect({asio::ip::address_v4::loopback(), serveur.portBrut});
        flux.lowest_layer().set_option(tcp::no_delay(true));
        flux.handshake(ssl::stream_base::client);
        asio::write(flux, asio::buffer(std::to_string(taille) + "\n"));
        // When nothing is to be written the pointer is null, and unique_ptr then never calls
        // fclose.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sortie(
            versFichier ? std::fopen((repertoire.chemin() / "brut").c_str(), "wb") : nullptr,
            &std::fclose);
        std::size_t lus = 0;
        boost::system::error_code erreur;
        // Stops at the expected count rather than at the end of the stream, so the server's
        // shutdown is not waited for; an early error leaves the count short and fails the case.
        while (lus < taille && !erreur) {
            const auto n = flux.read_some(asio::buffer(tampon), erreur);
            if (sortie)
                std::fwrite(tampon.data(), 1, n, sortie.get());
            lus += n;
        }
        if (lus != taille)
            etat.SkipWithError("lecture incomplète");
    }
    etat.SetBytesProcessed(std::int64_t(etat.iterations() * taille));
    etat.counters["cpu_client_ms"] = (cpuMs() - cpuAvant) / double(etat.iterations());
    etat.counters["cpu_serveur_ms"] = (cpuServeurMs() - serveurAvant) / double(etat.iterations());
}

// Wall-clock time is used because much of the work happens in other threads or in the server's
// process, which the benchmark thread's CPU time would miss.
BENCHMARK_CAPTURE(fichier, 8Mio, 8 * mio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(brut, 8Mio, 8 * mio, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fichier, 64Mio, 64 * mio)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(brut, 64Mio, 64 * mio, false)->Unit(benchmark::kMillisecond)->UseRealTime();
// Writing to disk as well makes this the closer baseline for the 64 MiB fichier case.
BENCHMARK_CAPTURE(brut, 64Mio_vers_fichier, 64 * mio, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    int tube[2];
    if (pipe(tube) != 0)
        return 1;
    // Forks before the benchmarks start any thread, since a child keeps only the thread that
    // called fork.
    serveur.processus = fork();
    if (serveur.processus == 0) {
        close(tube[0]);
        enfant(tube[1]);
    }
    // With its own write end closed, the parent sees the end of the pipe if the child dies before
    // announcing itself; otherwise the read below would block forever.
    close(tube[1]);
    std::string annonce;
    for (char c; read(tube[0], &c, 1) == 1 && c != '\n';)
        annonce.push_back(c);
    std::istringstream lecture(annonce);
    lecture >> serveur.adresse >> serveur.empreinte >> serveur.jeton >> serveur.portBrut;
    // A short or empty announcement leaves a field unread, which puts the stream in a failed
    // state.
    if (!lecture) {
        std::cerr << "le serveur de test ne s'est pas annoncé\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
