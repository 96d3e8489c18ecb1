// The frame reader against a plain memchr scan of the same bytes: one large frame arriving in
// many chunks, and many small frames arriving in large chunks.
#include "link/LecteurTrames.hpp"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>

namespace {

using causoir::LecteurTrames;

// Frames of `taille` bytes (the line feed included) filling `total` bytes of JSON-like text.
std::string flux(std::size_t taille, std::size_t total) {
    std::string trame = "{\"svc\":\"signal\",\"ev\":{\"ev\":\"message\",\"item\":{\"text\":\"";
    trame.resize(taille - 3, 'x');
    trame += "\"}\n";
    std::string tout;
    while (tout.size() + taille <= total)
        tout += trame;
    return tout;
}

// The received bytes are copied into the reader as a socket read would; the reader lives as
// long as the benchmark, as on a link that keeps receiving such frames.
void lireLigne(benchmark::State& etat, std::size_t tailleTrame, std::size_t total,
               std::size_t morceau) {
    const std::string octets = flux(tailleTrame, total);
    LecteurTrames lecteur;
    for (auto _ : etat) {
        std::size_t trames = 0;
        for (std::size_t i = 0; i < octets.size(); i += morceau) {
            const std::size_t n = std::min(morceau, octets.size() - i);
            std::memcpy(lecteur.zoneLibre(n).data(), octets.data() + i, n);
            lecteur.ajoute(n);
            while (auto trame = lecteur.trameSuivante()) {
                benchmark::DoNotOptimize(trame->data());
                ++trames;
            }
        }
        benchmark::DoNotOptimize(trames);
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
}

void memchrSeul(benchmark::State& etat, std::size_t tailleTrame, std::size_t total) {
    const std::string octets = flux(tailleTrame, total);
    for (auto _ : etat) {
        std::size_t sauts = 0;
        const char* p = octets.data();
        const char* fin = p + octets.size();
        while (const void* saut = std::memchr(p, '\n', static_cast<std::size_t>(fin - p))) {
            ++sauts;
            p = static_cast<const char*>(saut) + 1;
        }
        benchmark::DoNotOptimize(sauts);
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
}

// The copy of the received chunks alone, the share of lireLigne that the socket read stands for.
void copieSeule(benchmark::State& etat, std::size_t tailleTrame, std::size_t total,
                std::size_t morceau) {
    const std::string octets = flux(tailleTrame, total);
    std::string tampon(octets.size(), '\0');
    for (auto _ : etat) {
        for (std::size_t i = 0; i < octets.size(); i += morceau)
            std::memcpy(tampon.data() + i, octets.data() + i, std::min(morceau, octets.size() - i));
        benchmark::DoNotOptimize(tampon.data());
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
}

constexpr std::size_t huitMio = 8 << 20;

BENCHMARK_CAPTURE(lireLigne, une_trame_8Mio_morceaux_64Kio, huitMio, huitMio, 64 << 10);
BENCHMARK_CAPTURE(memchrSeul, une_trame_8Mio, huitMio, huitMio);
BENCHMARK_CAPTURE(copieSeule, une_trame_8Mio_morceaux_64Kio, huitMio, huitMio, 64 << 10);
BENCHMARK_CAPTURE(lireLigne, trames_200o_morceaux_256Kio, 200, huitMio, 256 << 10);
BENCHMARK_CAPTURE(memchrSeul, trames_200o, 200, huitMio);
BENCHMARK_CAPTURE(copieSeule, trames_200o_morceaux_256Kio, 200, huitMio, 256 << 10);

} // namespace

BENCHMARK_MAIN();
