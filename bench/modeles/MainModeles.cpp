// Benchmarks of the screens' models over the real store, without a window.
#include "BancsModeles.hpp"

#include <QGuiApplication>

int main(int argc, char** argv) {
    // Qt reads this variable when the application is constructed, so it must be set before; a
    // platform chosen by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Removes the benchmark library's own flags from the arguments before Qt reads the rest.
    benchmark::Initialize(&argc, argv);
    QGuiApplication application(argc, argv);

    using namespace causoir::bancs;
    for (const bool avecEcrans : {false, true}) {
        const char* suffixe = avecEcrans ? "/ecrans" : "/depot_seul";
        // One event at a time, then batches of 100.
        benchmark::RegisterBenchmark((std::string("rafale_messages_10000") + suffixe).c_str(),
                                     rafaleMessages, avecEcrans)
            ->Arg(1)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("rafale_avatars_2500") + suffixe).c_str(),
                                     rafaleAvatars, avecEcrans)
            ->Arg(1)
            ->Arg(100)
            ->Unit(benchmark::kMillisecond);
        // The count is fixed because the benchmark prepares one message per iteration beforehand,
        // and each one lengthens the thread: it grows from 10,000 to 12,000 messages in both
        // variants, which keeps them comparable.
        benchmark::RegisterBenchmark((std::string("message_fil_ouvert_10000") + suffixe).c_str(),
                                     messageFilOuvert, avecEcrans)
            ->Iterations(2'000)
            ->Unit(benchmark::kMicrosecond);
    }
    using Mesure = void (*)(benchmark::State&);
    // Two sizes, one double the other, show how the cost grows: a linear one about doubles.
    for (const auto& [nom, mesure] :
         {std::pair<const char*, Mesure>{"reordonner/inverse", reordonnerInverse},
          {"reordonner/melange", reordonnerMelange},
          {"reordonner/une_ligne", reordonnerUneLigne},
          {"reordonner/trier_base", trierLignes}})
        benchmark::RegisterBenchmark(nom, mesure)
            ->Arg(8'000)
            ->Arg(16'000)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("recherche_10000/sans_recherche", listeSansRecherche)
        ->Unit(benchmark::kMillisecond);
    // A first letter, a name typed without its accents, a word and an emoji of the previews,
    // a text found nowhere.
    for (const char* texte : {"e", "amelie", "quebec", "😄", "xylophone"})
        benchmark::RegisterBenchmark((std::string("recherche_10000/") + texte).c_str(),
                                     listeRecherchee, texte)
            ->Unit(benchmark::kMillisecond);
    // Nothing is measured before this call; it runs what was registered, within any filter given
    // on the command line, while the Qt application is still alive.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
