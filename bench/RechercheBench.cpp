// Searching the list of all services over an account of 10,000 conversations with French
// names and chat previews (accents, emoji), as the user types each letter; the same list
// without a search is the baseline.
#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace {

using namespace causoir;

// The store's clock returns this fixed instant, so the ages of the conversations do not depend on
// the day of the run.
constexpr std::int64_t maintenant = 1'700'000'000'000;
constexpr std::int64_t minute = 60'000;

// Every first name carries an accent, so a search typed in plain letters has to get past one in
// each of them.
constexpr std::array<std::string_view, 16> prenoms{{
    "Léa",
    "Éléonore",
    "François",
    "Zoé",
    "Chloé",
    "Loïc",
    "Anaïs",
    "Hélène",
    "Jérôme",
    "Noémie",
    "Gaëlle",
    "Maël",
    "Béatrice",
    "Raphaël",
    "Cédric",
    "Inès",
}};
constexpr std::array<std::string_view, 12> noms{{
    "Tremblay",
    "Gagnon",
    "Côté",
    "Lévesque",
    "Bélanger",
    "Gélinas",
    "Pelletier",
    "Roy",
    "Bouchard",
    "Leclerc",
    "Ouellet",
    "Bérubé",
}};
constexpr std::array<std::string_view, 10> apercus{{
    "Salut! Tu viens souper ce soir? On fait des tacos 🌮",
    "Oui, j'arrive vers 18 h, je passe au dépanneur avant",
    "Parfait 👍 apporte du pain et une bouteille de rosé",
    "As-tu vu le courriel pour la fête de samedi? Ça va être génial 🎉",
    "Il neige encore à Québec, les routes sont glissantes ❄️",
    "Je t'envoie les photos du chalet demain matin",
    "Merci pour hier, c'était vraiment agréable 😊",
    "On se rejoint au café en face de la bibliothèque?",
    "Le rendez-vous chez le médecin est déplacé à jeudi",
    "Bonne nuit, à demain! Dors bien 🌙",
}};

// 10,000 conversations over the 11 services, recent enough for "Tout", one in ten a group.
class CompteFrancais {
public:
    // Announces the services, then feeds each one its conversations as an event, the way the store
    // receives them in use.
    CompteFrancais()
        : depot(stockage, {}, {}, [] { return maintenant; }) {
        std::vector<std::string> services;
        for (const Service service : Service::tous())
            services.emplace_back(service.nom());
        depot.appliquerNouvelle(nouvelle::Branche{services});
        int total = 0;
        for (const Service service : Service::tous()) {
            // Ten services of 909 make 9,090, which leaves 910 for Google. The total of 10,000
            // holds only while there are 11 services.
            const int nombre = service == Service::google ? 10'000 - 10 * 909 : 909;
            boost::json::array items;
            // The index carries on from one service to the next, so no id is used twice in the
            // account.
            for (int i = total; i < total + nombre; ++i) {
                const bool groupe = i % 10 == 0;
                // Dividing the index before the modulo makes surnames change more slowly than
                // first names, which varies the pairs. Index 1 gives "Éléonore Tremblay", index 10
                // gives "Famille Gagnon".
                std::string nom = groupe ? "Famille " + std::string(noms[(i / 7) % noms.size()])
                                         : std::string(prenoms[i % prenoms.size()]) + " " +
                                               std::string(noms[(i / 3) % noms.size()]);
                // 7919 shares no factor with 10,000, so each conversation gets its own age, from 0
                // to 9,999 minutes, just under seven days, in an order unrelated to the index.
                items.push_back(boost::json::object{
                    {"id", std::to_string(i)},
                    {"name", nom},
                    {"preview", apercus[(i * 7) % apercus.size()]},
                    {"time", maintenant - (i * 7919 % 10'000) * minute},
                    {"unread", i % 5 == 0},
                    {"group", groupe},
                });
            }
            depot.appliquerNouvelle(nouvelle::Evenement{
                std::string(service.nom()), {{"ev", "conversations"}, {"items", items}}});
            total += nombre;
        }
    }

    // Must stay declared before the store, which receives it in its constructor and is destroyed
    // first.
    StockageMemoire stockage{[](auto) {}}; // its answers are not needed here
    Depot depot;
};

// Built on the first call and shared by all the cases. It is const, so no case can change what the
// next one measures.
const CompteFrancais& compte() {
    static const CompteFrancais instance;
    return instance;
}

void listeSansRecherche(benchmark::State& etat) {
    const Depot& depot = compte().depot;
    for (auto _ : etat)
        benchmark::DoNotOptimize(depot.liste(Depot::Filtre::tout()));
    // Counted outside the loop, so the number of lines can be set beside the time without adding
    // to it.
    etat.counters["lignes"] = double(depot.liste(Depot::Filtre::tout()).size());
}
BENCHMARK(listeSansRecherche)->Unit(benchmark::kMicrosecond);

// Each letter of a search typed without accents for a name written with them, then a text
// found nowhere.
void listeAvecRecherche(benchmark::State& etat, std::string_view texte) {
    const Depot& depot = compte().depot;
    // The search object is built anew in each turn, so preparing the typed text is part of the
    // time, as it is for each letter typed.
    for (auto _ : etat)
        benchmark::DoNotOptimize(depot.liste(Depot::Filtre::tout(), RechercheListe(texte)));
    etat.counters["lignes"] =
        double(depot.liste(Depot::Filtre::tout(), RechercheListe(texte)).size());
}
BENCHMARK_CAPTURE(listeAvecRecherche, e, std::string_view("e"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(listeAvecRecherche, eleo, std::string_view("eleo"))
    ->Unit(benchmark::kMicrosecond);
// The account holds this name at index 49 and every 144 after it, so few lines carry the whole
// text.
BENCHMARK_CAPTURE(listeAvecRecherche, eleonore_belanger, std::string_view("ELEONORE BELANGER"))
    ->Unit(benchmark::kMicrosecond);
// The word and the emoji both occur in the fourth preview, but apart from each other.
BENCHMARK_CAPTURE(listeAvecRecherche, fete_emoji, std::string_view("fête 🎉"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(listeAvecRecherche, introuvable, std::string_view("xylophone"))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
