// What the user waits for while typing in the search field above the list of all
// conversations, at 10,000 conversations: the list's model reading the store's list again with
// the search, from the whole list to the rows found. Baseline in the same run: the same model
// reading the whole list without a search, as when the user comes back to "Tout" from another
// chip.
#include "BancsModeles.hpp"
#include "CompteGenere.hpp"
#include "ui/liste/ModeleConversations.hpp"

namespace causoir::bancs {

namespace {

constexpr int conversations = 10'000;

} // namespace

void listeSansRecherche(benchmark::State& etat) {
    CompteGenere compte(conversations, 0);
    ModeleConversations modele;
    modele.definirDepot(&compte.depot());
    for (auto _ : etat) {
        etat.PauseTiming();
        modele.definirFiltre(QStringLiteral("groupes"));
        etat.ResumeTiming();
        modele.definirFiltre(QStringLiteral("tout"));
    }
    etat.counters["lignes"] = double(modele.rowCount());
}

void listeRecherchee(benchmark::State& etat, const char* texte) {
    CompteGenere compte(conversations, 0);
    ModeleConversations modele;
    modele.definirDepot(&compte.depot());
    const QString recherche = QString::fromUtf8(texte);
    for (auto _ : etat) {
        etat.PauseTiming();
        modele.definirRecherche({});
        etat.ResumeTiming();
        modele.definirRecherche(recherche);
    }
    etat.counters["lignes"] = double(modele.rowCount());
}

} // namespace causoir::bancs
