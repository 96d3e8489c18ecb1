/*
 * Checks the queue that brings work from other threads to the main one. Closures handed to the
 * poster wait until executer or executerJusqua runs them on the calling thread, and the wake-up
 * callback given to the loop fires when a closure reaches an empty queue. The poster can outlive
 * the loop, and then drops what it is given. The last test puts FileNouvelles on top of the loop
 * and checks how news are grouped into batches.
 */
#include "connection/BouclePrincipale.hpp"

#include "connection/FileNouvelles.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace causoir {
namespace {

using namespace std::chrono_literals;
using Horloge = BouclePrincipale::Horloge;

TEST(BouclePrincipale, UnTourExecuteCeQuiAttendaitDansLOrdreEtLaisseLaSuiteAuTourSuivant) {
    int reveils = 0;
    BouclePrincipale boucle([&] { ++reveils; });
    const auto poster = boucle.poster();
    std::vector<std::string> faits;
    poster([&] {
        faits.push_back("a");
        poster([&] { faits.push_back("c"); });
    });
    poster([&] { faits.push_back("b"); });
    // The second closure found the first one waiting, so it caused no wake-up of its own.
    EXPECT_EQ(reveils, 1);

    // A turn runs only what was waiting when it began: "c", posted by "a" during the turn, stays
    // for the next one. The result tells whether anything ran, hence the false once the queue is
    // empty.
    EXPECT_TRUE(boucle.executer());
    EXPECT_EQ(faits, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reveils, 2); // "c" came to an empty queue
    EXPECT_TRUE(boucle.executer());
    EXPECT_EQ(faits, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(boucle.executer());
}

TEST(BouclePrincipale, ChaqueThreadRetrouveSesPostesDansSonOrdre) {
    constexpr int threads = 4;
    constexpr int postes = 2'000;
    BouclePrincipale boucle;
    // One list per thread, filled only by closures that run on the test thread, so no lock is
    // needed.
    std::vector<std::vector<int>> recus(threads);
    std::vector<std::thread> posteurs;
    for (int t = 0; t < threads; ++t)
        posteurs.emplace_back([t, &recus, poster = boucle.poster()] {
            for (int i = 0; i < postes; ++i)
                poster([t, i, &recus] { recus[std::size_t(t)].push_back(i); });
        });
    const auto tous = [&] {
        return std::ranges::all_of(recus, [](const auto& r) { return r.size() == postes; });
    };
    // The loop runs while the threads are still posting; it stops once all 4 lists hold 2,000
    // numbers.
    EXPECT_TRUE(boucle.executerJusqua(tous, Horloge::now() + 20s));
    for (auto& posteur : posteurs)
        posteur.join();
    // Only the order within one thread is checked; the threads may interleave freely.
    for (const auto& r : recus)
        EXPECT_TRUE(std::ranges::is_sorted(r));
}

TEST(BouclePrincipale, CeQuiEstPosteApresElleEstAbandonneSansLaReveiller) {
    std::atomic<int> reveils = 0;
    auto boucle = std::make_unique<BouclePrincipale>([&] { ++reveils; });
    const auto poster = boucle->poster();
    // The use count shows whether a closure still exists: 2 while one holds its copy, 1 once it
    // has been destroyed.
    auto temoin = std::make_shared<int>(0);
    poster([temoin] { ++*temoin; });
    boucle.reset();
    EXPECT_EQ(temoin.use_count(), 1); // what waited was dropped, not run
    poster([temoin] { ++*temoin; });
    // The late closure was destroyed at once, and the counter at 0 shows that neither closure ran.
    EXPECT_EQ(temoin.use_count(), 1);
    EXPECT_EQ(*temoin, 0);
    EXPECT_EQ(reveils, 1);
}

TEST(BouclePrincipale, AttendreSArreteALaLimite) {
    BouclePrincipale boucle;
    EXPECT_FALSE(boucle.executerJusqua([] { return false; }, Horloge::now() + 20ms));
    bool fait = false;
    std::thread posteur([poster = boucle.poster(), &fait] { poster([&] { fait = true; }); });
    // A closure posted from another thread ends the wait long before the 20 s limit.
    EXPECT_TRUE(boucle.executerJusqua([&] { return fait; }, Horloge::now() + 20s));
    posteur.join();
}

TEST(FileNouvelles, LesNouvellesArriveesAvantLeTourFormentUnSeulLot) {
    BouclePrincipale boucle;
    std::vector<std::vector<Nouvelle>> lots;
    const auto file = std::make_shared<FileNouvelles>(
        boucle.poster(), [&](std::vector<Nouvelle> lot) { lots.push_back(std::move(lot)); });
    std::thread connexion([file] {
        file->emettre(nouvelle::Cherche{true});
        file->emettre(nouvelle::Erreur{"a"});
        file->emettre(nouvelle::Cherche{false});
    });
    // Joined before the turn, so that all three news are already waiting when it starts.
    connexion.join();
    EXPECT_TRUE(boucle.executer());
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0], (std::vector<Nouvelle>{nouvelle::Cherche{true}, nouvelle::Erreur{"a"},
                                              nouvelle::Cherche{false}}));

    // The first batch has been delivered, so this news opens a new one, posted as a single
    // closure: the turn after it finds nothing.
    file->emettre(nouvelle::Coupe{});
    EXPECT_TRUE(boucle.executer());
    EXPECT_FALSE(boucle.executer());
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_EQ(lots[1], (std::vector<Nouvelle>{nouvelle::Coupe{}}));
}

} // namespace
} // namespace causoir
