// A list model following a large reordering: the server controls the order of the rows through
// their times. Baseline in the same run: sorting the same rows, the least any reordering costs.
#include "BancsModeles.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <algorithm>
#include <random>
#include <string>

namespace causoir::bancs {

namespace {

// Rows of an identifier and a time, as the list's rows are.
class ModeleBanc : public ModeleParId {
public:
    struct Ligne {
        std::string id;
        std::int64_t time = 0;
        bool operator==(const Ligne&) const = default;
    };

    void appliquer(std::vector<Ligne> nouvelles) {
        synchroniser(lignes_, std::move(nouvelles),
                     [](const Ligne& ligne) -> std::string_view { return ligne.id; });
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(lignes_.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

private:
    LignesModele<Ligne> lignes_;
};

using Lignes = std::vector<ModeleBanc::Ligne>;

Lignes lignes(std::size_t nombre) {
    Lignes resultat(nombre);
    for (std::size_t rang = 0; rang < nombre; ++rang)
        resultat[rang] = {"s:" + std::to_string(100'000 + rang), std::int64_t(rang)};
    return resultat;
}

// Each iteration goes from one order to the other and back the next time.
void alterner(benchmark::State& etat, const Lignes& premier, const Lignes& second) {
    ModeleBanc modele;
    modele.appliquer(premier);
    bool retour = false;
    for (auto _ : etat) {
        etat.PauseTiming();
        auto nouvelles = retour ? premier : second;
        etat.ResumeTiming();
        modele.appliquer(std::move(nouvelles));
        retour = !retour;
    }
    etat.SetItemsProcessed(std::int64_t(etat.iterations() * premier.size()));
}

} // namespace

void reordonnerInverse(benchmark::State& etat) {
    const auto ordre = lignes(std::size_t(etat.range(0)));
    alterner(etat, ordre, Lignes(ordre.rbegin(), ordre.rend()));
}

void reordonnerMelange(benchmark::State& etat) {
    const auto ordre = lignes(std::size_t(etat.range(0)));
    auto melange = ordre;
    std::ranges::shuffle(melange, std::mt19937(20241216));
    alterner(etat, ordre, melange);
}

void reordonnerUneLigne(benchmark::State& etat) {
    const auto ordre = lignes(std::size_t(etat.range(0)));
    auto tournee = ordre;
    std::ranges::rotate(tournee, tournee.begin() + 1);
    alterner(etat, ordre, tournee);
}

void trierLignes(benchmark::State& etat) {
    auto ordre = lignes(std::size_t(etat.range(0)));
    std::ranges::shuffle(ordre, std::mt19937(20241216));
    for (auto _ : etat) {
        etat.PauseTiming();
        auto copie = ordre;
        etat.ResumeTiming();
        std::ranges::stable_sort(copie, std::ranges::greater{}, &ModeleBanc::Ligne::time);
        benchmark::DoNotOptimize(copie.data());
    }
    etat.SetItemsProcessed(std::int64_t(etat.iterations() * ordre.size()));
}

} // namespace causoir::bancs
