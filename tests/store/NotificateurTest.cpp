#include "store/Champ.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace causoir {
namespace {

TEST(Champ, SeulUnChangementPrevient) {
    Regroupement regroupement;
    Champ<std::vector<int>> champ(regroupement);
    int appels = 0;
    const auto abonnement = champ.observer([&] { ++appels; });

    champ.definir({});
    EXPECT_EQ(appels, 0);
    champ.definir({1});
    champ.definir({1});
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(champ.modifier([](auto&) { return false; }));
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(champ.modifier([](auto& valeur) {
        valeur.push_back(2);
        return true;
    }));
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(*champ, (std::vector<int>{1, 2}));
}

TEST(Champ, UnAbonnementFiniNePrevientPlus) {
    Regroupement regroupement;
    Champ<int> champ(regroupement);
    int appels = 0;
    {
        Abonnement deplace;
        {
            auto abonnement = champ.observer([&] { ++appels; });
            deplace = std::move(abonnement);
        }
        champ.definir(1);
        EXPECT_EQ(appels, 1);
    }
    champ.definir(2);
    EXPECT_EQ(appels, 1);

    // An Abonnement may outlive its field.
    std::optional<Champ<int>> ephemere(std::in_place, regroupement);
    auto survivant = ephemere->observer([] {});
    ephemere.reset();
}

TEST(Champ, UnObservateurPeutEnDesabonnerUnAutre) {
    Regroupement regroupement;
    Champ<int> champ(regroupement);
    std::vector<std::string> appels;
    Abonnement second;
    const auto premier = champ.observer([&] {
        appels.push_back("premier");
        second = Abonnement();
    });
    second = champ.observer([&] { appels.push_back("second"); });
    champ.definir(1);
    EXPECT_EQ(appels, std::vector<std::string>{"premier"});
}

TEST(Regroupement, UnLotPrevientUneFoisParChampALaFinEtDansLOrdreDesChangements) {
    Regroupement regroupement;
    Champ<int> a(regroupement);
    Champ<int> b(regroupement);
    Champ<int> inchange(regroupement);
    // Each notification with the values the observer saw.
    std::vector<std::pair<char, std::pair<int, int>>> vus;
    const auto noter = [&](char champ) { vus.push_back({champ, {*a, *b}}); };
    const auto observerA = a.observer([&] { noter('a'); });
    const auto observerB = b.observer([&] { noter('b'); });
    const auto observerInchange = inchange.observer([&] { noter('i'); });
    {
        const Regroupement::Lot lot(regroupement);
        a.definir(1);
        {
            const Regroupement::Lot imbrique(regroupement);
            b.definir(5);
            a.definir(2);
        }
        EXPECT_TRUE(vus.empty());
        inchange.definir(0);
    }
    using Vus = decltype(vus);
    EXPECT_EQ(vus, (Vus{{'a', {2, 5}}, {'b', {2, 5}}}));

    // After the lot, changes notify at once again.
    vus.clear();
    a.definir(3);
    EXPECT_EQ(vus, (Vus{{'a', {3, 5}}}));
}

} // namespace
} // namespace causoir
