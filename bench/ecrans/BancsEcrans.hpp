#pragma once

#include <benchmark/benchmark.h>

namespace causoir::bancs {

// From the app's creation to the first frame that shows rows of the list.
void mesurerDemarrage(benchmark::State& etat);
// Resident memory with a list of 10,000 conversations and 100 decoded pictures.
void mesurerMemoire(benchmark::State& etat);
// Frame times while scrolling a list of 5,000 conversations, then a thread of 2,000 messages.
void defilerListe(benchmark::State& etat);
void defilerFil(benchmark::State& etat);

} // namespace causoir::bancs
