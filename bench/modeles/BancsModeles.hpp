#pragma once

#include <benchmark/benchmark.h>

namespace causoir::bancs {

// A burst of 10,000 "message" events, then of 2,500 "avatar" events, at 10,000 conversations;
// one message into an open thread of 10,000. With or without the screens' models attached.
void rafaleMessages(benchmark::State& etat, bool avecEcrans);
void rafaleAvatars(benchmark::State& etat, bool avecEcrans);
void messageFilOuvert(benchmark::State& etat, bool avecEcrans);

// A list model of range(0) rows reversed, shuffled, or with one row moved from end to end;
// sorting the same rows as the baseline.
void reordonnerInverse(benchmark::State& etat);
void reordonnerMelange(benchmark::State& etat);
void reordonnerUneLigne(benchmark::State& etat);
void trierLignes(benchmark::State& etat);

// The list of all at 10,000 conversations read again by its model: without a search (the
// baseline), and with the search `texte`, from the whole list.
void listeSansRecherche(benchmark::State& etat);
void listeRecherchee(benchmark::State& etat, const char* texte);

} // namespace causoir::bancs
