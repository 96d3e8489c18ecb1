/*
 * Checks who is told of a change to a field, when and how often. A field notifies at once unless a
 * lot is open on its Regroupement; then changes are gathered and delivered when the outermost lot
 * ends, once per field. Keyed fields also tell their observers which keys changed, or that the
 * whole table did, and can say which span of an entry changed. Observers record what they saw in
 * locals captured by reference, which the tests compare with the expected deliveries.
 */
#include "store/Champ.hpp"
#include "store/ChampCles.hpp"
#include "store/Etendue.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace causoir {
namespace {

TEST(Champ, SeulUnChangementPrevient) {
    Regroupement regroupement;
    Champ<std::vector<int>> champ(regroupement);
    int appels = 0;
    const auto abonnement = champ.observer([&] { ++appels; });

    // Equal to the empty vector the field starts with, so nobody is told.
    champ.definir({});
    EXPECT_EQ(appels, 0);
    champ.definir({1});
    champ.definir({1});
    EXPECT_EQ(appels, 1);
    // The function's return value says whether it changed anything; false keeps the observers
    // quiet.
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
            // Moving hands over the subscription, so the end of the emptied abonnement must not
            // cut it: the change to 1 is still told. It ends with deplace, before the change to 2.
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
    // The field goes first; survivant ends at the close of the test and must then cope with a
    // field that no longer exists.
    ephemere.reset();
}

TEST(Champ, UnObservateurPeutEnDesabonnerUnAutre) {
    Regroupement regroupement;
    Champ<int> champ(regroupement);
    std::vector<std::string> appels;
    Abonnement second;
    // Ends the other subscription while the change is being delivered. The second observer was
    // subscribed when the value changed but must no longer be called.
    const auto premier = champ.observer([&] {
        appels.push_back("premier");
        second = Abonnement();
    });
    // Subscribed after the first, so its turn comes later.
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
    // Reads both fields at the time of the call, which shows whether delivery waited for the whole
    // lot.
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
            // A second change to a in the same lot: it is told once, with the last value 2.
            a.definir(2);
        }
        // The inner lot has ended but the outer one is still open, so nothing has been delivered.
        EXPECT_TRUE(vus.empty());
        // The value is already 0, so this field must not appear among the notifications.
        inchange.definir(0);
    }
    using Vus = decltype(vus);
    // Both observers see {2, 5}, the final values; a comes first because it was changed first.
    EXPECT_EQ(vus, (Vus{{'a', {2, 5}}, {'b', {2, 5}}}));

    // After the lot, changes notify at once again.
    vus.clear();
    a.definir(3);
    EXPECT_EQ(vus, (Vus{{'a', {3, 5}}}));
}

// What a keyed observer saw: "*" when the whole table, else the keys in order.
std::vector<std::string> lues(const ClesChangees& changees) {
    if (changees.toutes())
        return {"*"};
    // Sorted, so the expected values don't depend on the order in which the keys were noted.
    const std::set<std::string> triees(changees.cles().begin(), changees.cles().end());
    return {triees.begin(), triees.end()};
}

using Vues = std::vector<std::vector<std::string>>;

TEST(ChampCles, UnLotRassembleSesClesEnUneNotification) {
    Regroupement regroupement;
    ChampCles<std::map<std::string, int>> table(regroupement);
    Vues vues;
    int simples = 0;
    const auto parCles =
        table.observerCles([&](const ClesChangees& c) { vues.push_back(lues(c)); });
    const auto simple = table.observer([&] { ++simples; });
    const auto placer = [&](std::string cle, int valeur) {
        // Stores the value and reports whether it differs from the old one. A missing key first
        // gets 0, so placing 0 on a new key adds the entry but reports no change.
        return table.modifier(cle,
                              [&](auto& t) { return std::exchange(t[cle], valeur) != valeur; });
    };

    {
        const Regroupement::Lot lot(regroupement);
        placer("b", 1);
        {
            const Regroupement::Lot imbrique(regroupement);
            placer("a", 1);
        }
        placer("b", 2);
        placer("c", 0); // unchanged: not a changed key
        EXPECT_TRUE(vues.empty());
    }
    // The key "b" was changed twice and appears once, and the end of the inner lot caused no
    // delivery of its own.
    EXPECT_EQ(vues, (Vues{{"a", "b"}}));
    EXPECT_EQ(simples, 1);

    // Outside a lot each change tells at once; an unchanged entry tells nobody.
    vues.clear();
    placer("a", 5);
    placer("a", 5);
    EXPECT_EQ(vues, (Vues{{"a"}}));
    EXPECT_EQ(simples, 2);
}

TEST(ChampCles, UnRemplacementDitToutesLesCles) {
    Regroupement regroupement;
    ChampCles<std::map<std::string, int>> table(regroupement, {{"a", 1}});
    Vues vues;
    const auto parCles =
        table.observerCles([&](const ClesChangees& c) { vues.push_back(lues(c)); });

    // Replacing the table with equal contents is no change.
    table.definir({{"a", 1}});
    EXPECT_TRUE(vues.empty());
    {
        const Regroupement::Lot lot(regroupement);
        // Goes from 1 to 2, so "a" is noted before the whole table is replaced; the replacement
        // then stands for it.
        table.modifier("a", [](auto& t) { return ++t["a"] > 0; });
        table.definir({});
        // Keys noted after the whole table add nothing.
        table.modifier("b", [](auto& t) { return t.emplace("b", 2).second; });
    }
    EXPECT_EQ(vues, (Vues{{"*"}}));
    // The lot left "b" in the table, so the first removal succeeds and tells the whole table; the
    // second finds nothing and tells nobody.
    EXPECT_TRUE(table.modifierTout([](auto& t) { return t.erase("b") > 0; }));
    EXPECT_FALSE(table.modifierTout([](auto& t) { return t.erase("b") > 0; }));
    EXPECT_EQ(vues, (Vues{{"*"}, {"*"}}));
}

TEST(ChampCles, UnChangementFaitParUnObservateurPendantLaLivraisonNeRepetePasLesCles) {
    Regroupement regroupement;
    Champ<int> declencheur(regroupement);
    ChampCles<std::map<std::string, int>> table(regroupement);
    Vues vues;
    // Noted first in the lot, the trigger's observer changes the table before the table's turn.
    const auto suite = declencheur.observer(
        [&] { table.modifier("y", [](auto& t) { return t.emplace("y", 1).second; }); });
    const auto parCles =
        table.observerCles([&](const ClesChangees& c) { vues.push_back(lues(c)); });
    {
        const Regroupement::Lot lot(regroupement);
        declencheur.definir(1);
        // When the lot ends, the trigger's turn comes first and its observer adds "y" while "x"
        // still waits to be told. The new key must join that delivery, not cause a second one.
        table.modifier("x", [](auto& t) { return t.emplace("x", 1).second; });
    }
    EXPECT_EQ(vues, (Vues{{"x", "y"}}));
}

TEST(ChampCles, LesEtenduesDUnLotSeComposent) {
    struct Cas {
        const char* nom;
        // Each span is counted in the entry as the earlier ones left it. Adding one at place 5 and
        // then three in front gives {0, 5, 9}: five old places became 5 + 1 + 3. After one is
        // removed at place 1, place 4 was place 5 before, hence {1, 5, 5}.
        std::vector<std::optional<Etendue>> changements;
        std::optional<Etendue> attendue;
    };
    // A changement without a span is one that cannot say where.
    const std::vector<Cas> cas{
        {"une seule", {Etendue{2, 2, 3}}, Etendue{2, 2, 3}},
        {"un ajout au bout puis un devant", {Etendue{5, 5, 6}, Etendue{0, 0, 3}}, Etendue{0, 5, 9}},
        {"un retrait puis un ajout plus loin",
         {Etendue{1, 2, 1}, Etendue{4, 4, 5}},
         Etendue{1, 5, 5}},
        {"sans étendue ensuite", {Etendue{1, 1, 2}, std::nullopt}, std::nullopt},
        {"sans étendue d'abord", {std::nullopt, Etendue{1, 1, 2}}, std::nullopt},
    };
    for (const auto& [nom, changements, attendue] : cas) {
        Regroupement regroupement;
        ChampCles<std::map<std::string, int>> champ(regroupement);
        std::vector<std::optional<Etendue>> vues;
        const auto abonnement = champ.observerCles(
            [&](const ClesChangees& changees) { vues.push_back(changees.etendue("k")); });
        {
            const Regroupement::Lot lot(regroupement);
            for (const auto& etendue : changements)
                champ.modifierEtendue("k", [&](auto&, std::optional<Etendue>& dite) {
                    // The span is given through the second parameter, and true counts as a change
                    // though the table itself is left alone.
                    dite = etendue;
                    return true;
                });
        }
        // One delivery per lot; a single change without a span, before or after the other, leaves
        // the whole without one.
        EXPECT_EQ(vues, std::vector<std::optional<Etendue>>{attendue}) << nom;
    }
}

} // namespace
} // namespace causoir
