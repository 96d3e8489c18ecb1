// A sequence in blocks behaves as a vector through any insertions and removals.
#include "ui/modeles/SuiteParBlocs.hpp"

#include <gtest/gtest.h>
#include <numeric>
#include <random>

namespace causoir {
namespace {

std::vector<int> enVecteur(const SuiteParBlocs<int>& suite) {
    return {suite.begin(), suite.end()};
}

TEST(SuiteParBlocs, CommeUnVecteur) {
    // The fixed seed makes a failing step come back at the same `pas` on the next run with the
    // same standard library.
    std::mt19937 hasard(20241217);
    // Both bounds are included, so insertion passes size(), which allows appending, while removal
    // passes size() - 1.
    const auto auHasard = [&](std::size_t maximum) {
        return std::uniform_int_distribution<std::size_t>(0, maximum)(hasard);
    };
    SuiteParBlocs<int> suite;
    std::vector<int> attendu;
    for (int pas = 0; pas < 10'000; ++pas) {
        // Grows to thousands of elements, splitting blocks, then shrinks, emptying some; some
        // steps move a run at once, a few runs longer than blocks.
        const bool ajout = attendu.empty() || hasard() % 100 < (pas < 6'000 ? 70u : 25u);
        // The longer test comes first because multiples of 50 are also multiples of 10: step 100
        // draws 1 to 701 elements, step 110 draws 1 to 41, step 111 takes one.
        const std::size_t nombre = pas % 50 == 0   ? 1 + auHasard(700)
                                   : pas % 10 == 0 ? 1 + auHasard(40)
                                                   : 1;
        if (ajout) {
            const auto rang = auHasard(attendu.size());
            std::vector<int> valeurs(nombre);
            // Values start at a thousand times the step and a run has at most 701, so no value
            // appears twice and a misplaced element cannot pass for another.
            std::iota(valeurs.begin(), valeurs.end(), pas * 1'000);
            if (nombre == 1)
                suite.inserer(rang, valeurs.front());
            else
                suite.inserer(rang, valeurs);
            attendu.insert(attendu.begin() + std::ptrdiff_t(rang), valeurs.begin(), valeurs.end());
        } else {
            const auto debut = auHasard(attendu.size() - 1);
            // A run is cut at the end: with 10 elements, debut 8 and nombre 5, fin is 10 and two
            // are removed.
            const auto fin = std::min(attendu.size(), debut + nombre);
            const std::vector<int> sortis(attendu.begin() + std::ptrdiff_t(debut),
                                          attendu.begin() + std::ptrdiff_t(fin));
            if (nombre == 1)
                ASSERT_EQ(suite.retirer(debut), sortis.front());
            else
                ASSERT_EQ(suite.retirer(debut, fin), sortis);
            attendu.erase(attendu.begin() + std::ptrdiff_t(debut),
                          attendu.begin() + std::ptrdiff_t(fin));
        }
        ASSERT_EQ(suite.size(), attendu.size());
        // On an empty vector, size() - 1 would wrap around to a huge rank.
        if (!attendu.empty()) {
            const auto lu =
                std::uniform_int_distribution<std::size_t>(0, attendu.size() - 1)(hasard);
            ASSERT_EQ(suite[lu], attendu[lu]) << "pas " << pas;
        }
    }
    EXPECT_EQ(enVecteur(suite), attendu);
    // Extraction empties the sequence, so it has to follow the comparison through the iterators.
    EXPECT_EQ(suite.extraire(), attendu);
    EXPECT_TRUE(suite.empty());
}

TEST(SuiteParBlocs, PremierNonAvantDansUneSuiteOrdonnee) {
    std::vector<int> pairs;
    for (int valeur = 0; valeur < 2'000; valeur += 2)
        pairs.push_back(valeur);
    const SuiteParBlocs<int> suite(pairs);
    // Even values sit at half their value, so 998 is at 499; 1'001 is absent and follows the 501
    // values from 0 to 1'000; 5'000 is past them all and gives the size.
    for (const auto& [cherche, rang] : std::vector<std::pair<int, std::size_t>>{
             {-1, 0}, {0, 0}, {1, 1}, {998, 499}, {1'001, 501}, {1'998, 999}, {5'000, 1'000}})
        EXPECT_EQ(suite.premierNonAvant([&](int valeur) { return valeur < cherche; }), rang)
            << cherche;
    EXPECT_EQ(SuiteParBlocs<int>().premierNonAvant([](int) { return true; }), 0u);
}

} // namespace
} // namespace causoir
