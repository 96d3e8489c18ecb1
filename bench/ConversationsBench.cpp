// Decoding a "conversations" event of 1,000 conversations: the frame parsed, then each item
// read into a Conv record.
#include "model/Decodage.hpp"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace {

namespace json = boost::json;

// The flags follow the index, so the items mix their values: item 0 has from_me, unread, group and
// large all true with 0 mentions, item 1 has them all false with 1 mention.
std::string trameConversations(int nombre) {
    json::array items;
    for (int i = 0; i < nombre; ++i)
        items.push_back(json::object{{"id", std::to_string(100000 + i)},
                                     {"name", "Conversation n° " + std::to_string(i)},
                                     {"preview", "Je te rappelle ce soir, c'est noté 🙂"},
                                     {"from_me", i % 3 == 0},
                                     {"time", std::int64_t(1'700'000'000'000) + i * 60'000},
                                     {"unread", i % 4 == 0},
                                     {"group", i % 5 == 0},
                                     {"color", "3b82f6"},
                                     {"read_only", false},
                                     {"archived", false},
                                     {"large", i % 50 == 0},
                                     {"mentions", i % 7}});
    return json::serialize(json::object{
        {"svc", "signal"}, {"ev", {{"ev", "conversations"}, {"items", std::move(items)}}}});
}

// The frame is built once, before the loop. Everything declared in the loop body is timed,
// including the release of the parsed tree and of the records at the end of each turn.
void decoderConversations(benchmark::State& etat) {
    constexpr int nombre = 1000;
    const auto trame = trameConversations(nombre);
    for (auto _ : etat) {
        auto valeur = json::parse(trame);
        std::vector<causoir::Conv> convs;
        // Reserving the exact count keeps the vector's reallocations out of the measure.
        convs.reserve(nombre);
        for (const auto& item : valeur.at("ev").at("items").as_array())
            convs.push_back(causoir::lireConv(item.as_object()));
        benchmark::DoNotOptimize(convs.data());
    }
    // Scaling by the number of conversations makes the reported rate one per conversation, while
    // the byte rate counts the frame's text.
    etat.SetItemsProcessed(std::int64_t(etat.iterations()) * nombre);
    etat.SetBytesProcessed(std::int64_t(etat.iterations() * trame.size()));
}

BENCHMARK(decoderConversations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
