// The store's hot paths: the list of all services over a large account, merging a page into a
// long thread, applying a large "conversations" frame from its text, loading a long thread page
// by page and a new message into a long open thread.
#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <optional>
#include <string>

namespace {

using namespace causoir;

constexpr std::int64_t maintenant = 1'700'000'000'000;
constexpr std::int64_t minute = 60'000;

boost::json::array conversations(int nombre, int decalage, const std::string& apercu) {
    boost::json::array items;
    for (int i = 0; i < nombre; ++i)
        items.push_back(boost::json::object{
            {"id", std::to_string(decalage + i)},
            {"name", "Conversation numéro " + std::to_string(i)},
            {"preview", apercu + std::to_string(i)},
            {"time", maintenant - (i * 7919 % 100'000) * minute},
            {"unread", i % 5 == 0},
            {"color", "#3a7bd5"},
            {"large", i % 50 == 0},
            {"archived", i % 97 == 0},
        });
    return items;
}

// 10,000 conversations spread over the 11 services, 200 pinned and 500 muted.
class GrandCompte {
public:
    GrandCompte()
        : depot(stockage, {}, {}, [] { return maintenant; }) {
        std::vector<std::string> noms;
        for (const Service service : Service::tous())
            noms.emplace_back(service.nom());
        depot.appliquerNouvelle(nouvelle::Branche{noms});
        boost::json::array epingles;
        boost::json::object sourdine;
        int total = 0;
        for (const Service service : Service::tous()) {
            const int nombre = service == Service::google ? 10'000 - 10 * 909 : 909;
            depot.appliquerNouvelle(nouvelle::Evenement{
                std::string(service.nom()),
                {{"ev", "conversations"},
                 {"items", conversations(nombre, total, "Dernier message reçu hier soir ")}}});
            total += nombre;
        }
        for (const auto& [service, liste] : *depot.convs())
            for (const Conv& conv : liste) {
                if (epingles.size() < 200 && conv.time % 3 == 0)
                    epingles.emplace_back(conv.id);
                else if (sourdine.size() < 500)
                    sourdine[conv.id] = conv.time % 2 ? 0 : maintenant + minute;
            }
        depot.appliquerNouvelle(nouvelle::Marques{
            {{"epingles", epingles}, {"sourdine", sourdine}, {"cacher_apres_jours", 30}}});
    }

    StockageMemoire stockage{[](auto) {}}; // its answers are not needed here
    Depot depot;
};

void listeTout(benchmark::State& etat) {
    const GrandCompte compte;
    for (auto _ : etat)
        benchmark::DoNotOptimize(compte.depot.liste(Depot::Filtre::tout()));
    etat.counters["conversations"] =
        static_cast<double>(compte.depot.liste(Depot::Filtre::tout()).size());
}
BENCHMARK(listeTout)->Unit(benchmark::kMicrosecond);

Msg message(int i, std::string texte) {
    return Msg{.id = "s:" + std::to_string(i),
               .conv = "s:1",
               .text = std::move(texte),
               .sender = "Ana",
               .time = maintenant + i * minute,
               .status = "lu"};
}

// A thread of 10,000 messages and the latest page of 60: 50 held (one edited) and 10 new.
struct FilEtPage {
    FilEtPage() {
        for (int i = 0; i < 10'000; ++i)
            fil.ajouter(
                message(i, "Un message de longueur ordinaire, numéro " + std::to_string(i)));
        for (int i = 9'950; i < 10'010; ++i)
            page.push_back(message(i, i == 9'960 ? "modifié"
                                                 : "Un message de longueur ordinaire, numéro " +
                                                       std::to_string(i)));
    }
    Fil fil;
    std::vector<Msg> page;
};

void fusionnerPageCopie(benchmark::State& etat) {
    const FilEtPage donnees;
    for (auto _ : etat)
        benchmark::DoNotOptimize(fusionnerPage(donnees.fil, donnees.page, false));
}
BENCHMARK(fusionnerPageCopie)->Unit(benchmark::kMicrosecond);

void fusionnerPageEnPlace(benchmark::State& etat) {
    const FilEtPage donnees;
    for (auto _ : etat) {
        etat.PauseTiming();
        Fil fil = donnees.fil;
        auto page = donnees.page;
        etat.ResumeTiming();
        benchmark::DoNotOptimize(fusionnerDans(fil, std::move(page), false));
    }
}
BENCHMARK(fusionnerPageEnPlace)->Unit(benchmark::kMicrosecond);

// From the frame's text to the store's state, as the connection and the store do it.
void evenementConversations(benchmark::State& etat) {
    StockageMemoire stockage{[](auto) {}};
    Depot depot(stockage, {}, {}, [] { return maintenant; });
    std::string trames[2];
    for (int i = 0; i < 2; ++i)
        trames[i] = boost::json::serialize(
            boost::json::object{{"svc", "signal"},
                                {"ev",
                                 {{"ev", "conversations"},
                                  {"items", conversations(1'000, 0, i ? "Salut " : "Bonjour ")}}}});
    int tour = 0;
    for (auto _ : etat) {
        auto trame = boost::json::parse(trames[tour++ % 2]).as_object();
        depot.appliquerNouvelle(nouvelle::Evenement{std::string(trame["svc"].as_string()),
                                                    std::move(trame["ev"].as_object())});
    }
}
BENCHMARK(evenementConversations)->Unit(benchmark::kMicrosecond);

// A "messages" event of `nombre` messages of Signal conversation 1 from message `premier` on,
// as the connection delivers it.
nouvelle::Evenement pageMessages(int premier, int nombre, bool anciens) {
    boost::json::array items;
    for (int i = premier; i < premier + nombre; ++i)
        items.push_back(boost::json::object{
            {"id", std::to_string(1'000'000 + i)},
            {"conv", "1"},
            {"text",
             "Salut Zoé ! On se voit à la crêperie ce soir ? 🙂 n° " + std::to_string(i)},
            {"sender", "Zoé"},
            {"time", maintenant + i * minute},
            {"status", "READ"}});
    boost::json::object evenement{{"ev", "messages"}, {"conv", "1"}, {"items", std::move(items)}};
    if (anciens) {
        evenement["older"] = true;
        evenement["more"] = premier > 0;
    }
    return {"signal", std::move(evenement)};
}

// A thread loaded as a user scrolls back through it: the latest page, then older pages of 60
// until `etat.range(0)` messages are held. Linear when 10 times the messages cost about 10 times
// the time.
void chargerParPagesAnciennes(benchmark::State& etat) {
    constexpr int page = 60;
    const auto total = static_cast<int>(etat.range(0));
    StockageMemoire stockage{[](auto) {}};
    for (auto _ : etat) {
        etat.PauseTiming();
        std::optional<Depot> depot(std::in_place, stockage, FabriqueConnexion(),
                                   std::filesystem::path(), [] { return maintenant; });
        std::vector<nouvelle::Evenement> pages;
        for (int premier = total - page; premier >= 0; premier -= page)
            pages.push_back(pageMessages(premier, page, premier != total - page));
        etat.ResumeTiming();
        for (auto& evenement : pages)
            depot->appliquerNouvelle(std::move(evenement));
        benchmark::DoNotOptimize(depot->messages()->at("s:1").size());
        // The thread's end is not part of loading it.
        etat.PauseTiming();
        depot.reset();
        etat.ResumeTiming();
    }
    etat.counters["messages"] = total;
}
BENCHMARK(chargerParPagesAnciennes)->Arg(6'000)->Arg(60'000)->Unit(benchmark::kMillisecond);

// New "message" events, 100 at a time, for a conversation whose thread of `etat.range(0)`
// messages is open; the time of one is a hundredth of an iteration's.
void messagesDansUnFil(benchmark::State& etat) {
    constexpr int parTour = 100;
    StockageMemoire stockage{[](auto) {}};
    Depot depot(stockage, {}, {}, [] { return maintenant; });
    depot.appliquerNouvelle(nouvelle::Evenement{
        "signal", {{"ev", "conversations"}, {"items", boost::json::array{{{"id", "1"}}}}}});
    const auto taille = static_cast<int>(etat.range(0));
    depot.appliquerNouvelle(pageMessages(0, taille, false));
    depot.ouvrirConv("s:1");
    int suivant = taille;
    for (auto _ : etat) {
        etat.PauseTiming();
        std::vector<nouvelle::Evenement> evenements;
        for (int i = 0; i < parTour; ++i) {
            auto page = pageMessages(suivant++, 1, false);
            evenements.push_back(
                {"signal", {{"ev", "message"}, {"item", page.evt["items"].as_array()[0]}}});
        }
        etat.ResumeTiming();
        for (auto& evenement : evenements)
            depot.appliquerNouvelle(std::move(evenement));
    }
    etat.SetItemsProcessed(etat.iterations() * parTour);
}
// Few rounds, so that the thread stays near its size.
BENCHMARK(messagesDansUnFil)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
