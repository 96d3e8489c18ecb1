// The frame reader against a plain memchr scan of the same bytes: one large frame arriving in
// many chunks, many small frames arriving in large chunks, and message events in French, with
// the share of accented text a chat has and with nothing but accented text.
#include "link/LecteurTrames.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <string_view>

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

// Chat lines as people write them, with their accents and the odd emoji.
constexpr std::array<std::string_view, 12> lignesClavardage{{
    "Salut! Tu viens souper ce soir? On fait des tacos, j'ai acheté de la crème",
    "Oui, j'arrive vers 18 h, je passe au dépanneur avant. Il te manque quelque chose?",
    "Parfait 👍 apporte du pain et une bouteille de rosé si tu peux",
    "As-tu vu le courriel de Sophie pour la fête de samedi? Ça va être génial",
    "Pas encore, je regarde ça tantôt après l'épicerie",
    "Il neige encore à Québec, les routes sont glissantes ce matin",
    "Fais attention en revenant, il fait noir très tôt maintenant",
    "Je t'envoie les photos du chalet demain matin, elles sont réussies",
    "Merci pour hier, c'était vraiment agréable 😊 on remet ça bientôt",
    "On se rejoint au café en face de la bibliothèque? Vers midi et quart",
    "Le rendez-vous chez le médecin est déplacé à jeudi prochain",
    "Bonne nuit, à demain! Dors bien 🌙",
}};

constexpr std::array<std::string_view, 4> expediteurs{{
    "Léa Tremblay",
    "Marc Gagnon",
    "Sophie Lavoie",
    "Julien Roy",
}};

// Message events as the server writes them, cycling through `textes`, filling `total` bytes.
template <std::size_t N>
std::string evenementsMessage(const std::array<std::string_view, N>& textes, std::size_t total) {
    std::string tout;
    for (std::size_t i = 0;; ++i) {
        const std::string n = std::to_string(i);
        std::string trame = "{\"svc\":\"signal\",\"ev\":{\"ev\":\"message\",\"item\":{\"id\":\"m" +
                            n + "\",\"conv\":\"58213\",\"text\":\"" +
                            std::string(textes[(i * 7) % N]) + "\",\"sender\":\"" +
                            std::string(expediteurs[i % expediteurs.size()]) +
                            "\",\"time\":" + std::to_string(1712345678901 + i * 60000) +
                            ",\"from_me\":" + (i % 3 == 0 ? "true" : "false") + "}}}\n";
        if (tout.size() + trame.size() > total)
            return tout;
        tout += trame;
    }
}

std::string francais(std::size_t total) {
    return evenementsMessage(lignesClavardage, total);
}

// Texts made of accented letters alone, as long as a long chat message.
std::string accentue(std::size_t total) {
    std::string texte;
    while (texte.size() < 600)
        texte += "éèêàâçîïôûùëœÉÀÇ";
    const std::array<std::string_view, 1> textes{{texte}};
    return evenementsMessage(textes, total);
}

// The received bytes are copied into the reader as a socket read would; the reader lives as
// long as the benchmark, as on a link that keeps receiving such frames.
void lireLigne(benchmark::State& etat, const std::string& octets, std::size_t morceau) {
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

void memchrSeul(benchmark::State& etat, const std::string& octets) {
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
void copieSeule(benchmark::State& etat, const std::string& octets, std::size_t morceau) {
    std::string tampon(octets.size(), '\0');
    for (auto _ : etat) {
        for (std::size_t i = 0; i < octets.size(); i += morceau)
            std::memcpy(tampon.data() + i, octets.data() + i, std::min(morceau, octets.size() - i));
        benchmark::DoNotOptimize(tampon.data());
    }
    etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * octets.size()));
}

// The share of bytes outside ASCII, shown beside each French case.
void compterNonAscii(benchmark::State& etat, const std::string& octets) {
    std::size_t autres = 0;
    for (const char c : octets)
        autres += static_cast<unsigned char>(c) >= 0x80;
    etat.counters["non_ascii_pct"] =
        100.0 * static_cast<double>(autres) / static_cast<double>(octets.size());
}

constexpr std::size_t huitMio = 8 << 20;
constexpr std::size_t morceauSocket = 256 << 10; // the link's largest read

const std::string uneTrame = flux(huitMio, huitMio);
const std::string petitesTrames = flux(200, huitMio);
const std::string evenementsFrancais = francais(huitMio);
const std::string evenementsAccentues = accentue(huitMio);

void lireLigneFrancais(benchmark::State& etat, const std::string& octets) {
    lireLigne(etat, octets, morceauSocket);
    compterNonAscii(etat, octets);
}

void memchrFrancais(benchmark::State& etat, const std::string& octets) {
    memchrSeul(etat, octets);
    compterNonAscii(etat, octets);
}

BENCHMARK_CAPTURE(lireLigne, une_trame_8Mio_morceaux_64Kio, uneTrame, 64 << 10);
BENCHMARK_CAPTURE(memchrSeul, une_trame_8Mio, uneTrame);
BENCHMARK_CAPTURE(copieSeule, une_trame_8Mio_morceaux_64Kio, uneTrame, 64 << 10);
BENCHMARK_CAPTURE(lireLigne, trames_200o_morceaux_256Kio, petitesTrames, morceauSocket);
BENCHMARK_CAPTURE(memchrSeul, trames_200o, petitesTrames);
BENCHMARK_CAPTURE(copieSeule, trames_200o_morceaux_256Kio, petitesTrames, morceauSocket);
BENCHMARK_CAPTURE(lireLigneFrancais, messages_francais_morceaux_256Kio, evenementsFrancais);
BENCHMARK_CAPTURE(memchrFrancais, messages_francais, evenementsFrancais);
BENCHMARK_CAPTURE(lireLigneFrancais, messages_accentues_morceaux_256Kio, evenementsAccentues);
BENCHMARK_CAPTURE(memchrFrancais, messages_accentues, evenementsAccentues);

} // namespace

BENCHMARK_MAIN();
