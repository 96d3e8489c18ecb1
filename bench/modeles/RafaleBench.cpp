// What a burst of server events costs once the screens follow the store: the store alone, then
// the store with the models the app attaches (the list of all conversations, its filter chips,
// and the open thread's rows and state), side by side. Events are applied one at a time, each
// its own store operation, as the connection hands them over.
#include "BancsModeles.hpp"
#include "CompteGenere.hpp"
#include "ui/fil/EtatFil.hpp"
#include "ui/fil/ModeleFil.hpp"
#include "ui/liste/ModeleConversations.hpp"
#include "ui/liste/ModeleFiltres.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

namespace causoir::bancs {

namespace {

constexpr int conversations = 10'000;

// The models of the list screen and of the open thread, following the store.
class Ecrans {
public:
    explicit Ecrans(CompteGenere& compte) {
        Depot& depot = compte.depot();
        liste_.definirDepot(&depot);
        filtres_.definirDepot(&depot);
        const auto ouverte = QString::fromStdString(compte.ouverte());
        fil_.definirDepot(&depot);
        fil_.definirConv(ouverte);
        etat_.definirDepot(&depot);
        etat_.definirConv(ouverte);
    }

private:
    ModeleConversations liste_;
    ModeleFiltres filtres_;
    ModeleFil fil_;
    EtatFil etat_;
};

// One event at a time, or in batches of `lot` as the connection hands them over in one turn
// of the main loop.
void appliquer(Depot& depot, std::vector<Nouvelle>& rafale, std::size_t lot) {
    if (lot <= 1) {
        for (auto& nouvelle : rafale)
            depot.appliquerNouvelle(std::move(nouvelle));
        return;
    }
    for (std::size_t debut = 0; debut < rafale.size(); debut += lot) {
        const auto fin = std::min(rafale.size(), debut + lot);
        depot.appliquerNouvelles({std::make_move_iterator(rafale.begin() + std::ptrdiff_t(debut)),
                                  std::make_move_iterator(rafale.begin() + std::ptrdiff_t(fin))});
    }
}

// Each iteration: a fresh account (not timed), then the burst (timed). The benchmark's argument
// is the batch size.
template <class Rafale> void mesurerRafale(benchmark::State& etat, bool avecEcrans, Rafale rafale) {
    int tour = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        std::optional<CompteGenere> compte(std::in_place, conversations, 200);
        std::optional<Ecrans> ecrans;
        if (avecEcrans)
            ecrans.emplace(*compte);
        auto evenements = rafale(*compte, tour++);
        etat.ResumeTiming();
        appliquer(compte->depot(), evenements, std::size_t(etat.range(0)));
        etat.PauseTiming();
        ecrans.reset();
        compte.reset();
        etat.ResumeTiming();
    }
}

} // namespace

void rafaleMessages(benchmark::State& etat, bool avecEcrans) {
    mesurerRafale(etat, avecEcrans, [](const CompteGenere& compte, int tour) {
        return compte.rafaleMessages(10'000, tour);
    });
}

void rafaleAvatars(benchmark::State& etat, bool avecEcrans) {
    mesurerRafale(etat, avecEcrans, [](const CompteGenere& compte, int tour) {
        return compte.rafaleAvatars(2'500, tour);
    });
}

void messageFilOuvert(benchmark::State& etat, bool avecEcrans) {
    CompteGenere compte(conversations, 10'000);
    std::optional<Ecrans> ecrans;
    if (avecEcrans)
        ecrans.emplace(compte);
    std::vector<Nouvelle> messages;
    for (int tour = 0; tour < int(etat.max_iterations); ++tour)
        messages.push_back(compte.messageOuverte(tour));
    auto suivant = messages.begin();
    for (auto _ : etat)
        compte.depot().appliquerNouvelle(std::move(*suivant++));
}

} // namespace causoir::bancs
