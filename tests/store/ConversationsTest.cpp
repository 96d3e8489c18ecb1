/*
 * Checks the indexed conversation lists in two ways. The first test applies the same random
 * changes to them and to a plain model, then compares contents, lookups and numbering after every
 * step. The second replaces one list by another and checks which conversations keep the number
 * they had.
 */
#include "store/Conversations.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace causoir {
namespace {

// The lists as a plain walk sees them: what the index must agree with after any sequence of
// changes.
class ListesSimples {
public:
    // A service without an entry is not the same as one with an empty list, and the test tells
    // them apart.
    std::unordered_map<Service, std::vector<Conv>> listes;

    Conv* trouver(Service service, const std::string& id) {
        const auto liste = listes.find(service);
        if (liste == listes.end())
            return nullptr;
        const auto trouvee = std::ranges::find(liste->second, id, &Conv::id);
        return trouvee == liste->second.end() ? nullptr : &*trouvee;
    }
    // Removes every copy of the identifier, then appends the conversation unless it is archived.
    // Placing a in a, b, a gives b, a; placing an archived a gives b. The service gets an entry
    // even when nothing is appended.
    void placer(Service service, const Conv& conv) {
        auto& liste = listes[service];
        std::erase_if(liste, [&](const Conv& tenue) { return tenue.id == conv.id; });
        if (!conv.archived)
            liste.push_back(conv);
    }
    // Creates no entry for an unknown service, and keeps the entry of a list it empties.
    void retirer(Service service, const std::string& id) {
        if (const auto liste = listes.find(service); liste != listes.end())
            std::erase_if(liste->second, [&](const Conv& tenue) { return tenue.id == id; });
    }
};

TEST(Conversations, LIndexSuitToutesLesFaconsDeChangerLesListes) {
    const std::vector<Service> services{Service::signal, Service::google, Service::whatsapp};
    // Only thirteen identifiers, so repeats, replacements and hits on held conversations come up
    // often.
    std::vector<std::string> ids;
    for (char rang = 'a'; rang <= 'l'; ++rang)
        ids.emplace_back(1, rang);
    // Signal's "s:1" also held by Google, whose identifiers carry no prefix.
    ids.push_back("s:1");

    // A fixed seed makes a failure repeatable with the same standard library; the step number in
    // the messages then leads back to it.
    std::mt19937 hasard(20261217);
    // Draws from 0 to nombre - 1. nombre must be at least 1, as 0 would wrap round to the largest
    // value.
    const auto tirer = [&](std::size_t nombre) {
        return std::uniform_int_distribution<std::size_t>(0, nombre - 1)(hasard);
    };
    // Gives each generated preview a text of its own, so a stale or misplaced copy shows up when
    // lists are compared.
    int texte = 0;
    const auto convAuHasard = [&] {
        return Conv{.id = ids[tirer(ids.size())],
                    .preview = std::to_string(++texte),
                    .archived = tirer(6) == 0};
    };

    Regroupement regroupement;
    Conversations conversations(regroupement);
    ListesSimples attendues;
    for (int pas = 0; pas < 20'000; ++pas) {
        const Service service = services[tirer(services.size())];
        const std::string id = ids[tirer(ids.size())];
        // Placing has two of the seven cases. Dropping a service happens about once in 140 steps
        // and clearing everything once in 1400, some 14 times in the run, so lists have time to
        // fill up between them.
        switch (tirer(7)) {
        case 0: { // a whole list, repeats included, kept as given
            // Zero to nine conversations. Archived ones stay in a replaced list, unlike in placer.
            std::vector<Conv> liste(tirer(10));
            std::ranges::generate(liste, convAuHasard);
            attendues.listes[service] = liste;
            conversations.remplacerListe(service, std::move(liste));
            break;
        }
        case 1:
        case 2: {
            auto conv = convAuHasard();
            // The model copies first, because the conversation is moved away on the next line.
            attendues.placer(service, conv);
            conversations.placer(service, std::move(conv));
            break;
        }
        case 3:
            attendues.retirer(service, id);
            conversations.retirer(service, id);
            break;
        case 4: {
            const std::string apercu = std::to_string(++texte);
            const bool change = conversations.modifier(service, id, [&](Conv& conv) {
                conv.preview = apercu;
                return true;
            });
            // With a repeated identifier only the first copy changes, and modifier must report a
            // change exactly when the identifier is held.
            Conv* attendue = attendues.trouver(service, id);
            EXPECT_EQ(change, attendue != nullptr) << "pas " << pas;
            if (attendue)
                attendue->preview = apercu;
            break;
        }
        case 5:
            if (tirer(20) == 0) {
                attendues.listes.erase(service);
                conversations.retirerService(service);
            }
            break;
        default:
            if (tirer(200) == 0) {
                attendues.listes.clear();
                conversations.vider();
            }
        }

        for (const Service tenu : services) {
            const auto liste = conversations.champ()->find(tenu);
            const auto attendue = attendues.listes.find(tenu);
            // Both sides must agree on whether the service has an entry at all, not just on its
            // content.
            ASSERT_EQ(liste == conversations.champ()->end(), attendue == attendues.listes.end())
                << "pas " << pas;
            if (attendue == attendues.listes.end())
                continue;
            ASSERT_EQ(liste->second, attendue->second) << "pas " << pas;
            const auto numeros = conversations.numeros(tenu);
            ASSERT_EQ(numeros.size(), liste->second.size()) << "pas " << pas;
            // Looks for a neighbour pair whose left number is not smaller than the right one.
            // Finding none means the numbers strictly rise: 3, 5, 5 would fail on the second pair.
            ASSERT_TRUE(std::ranges::adjacent_find(numeros, std::greater_equal<>()) ==
                        numeros.end())
                << "pas " << pas;
            for (const auto& cherche : ids) {
                const Conv* trouvee = conversations.trouver(tenu, cherche);
                const Conv* parcourue = attendues.trouver(tenu, cherche);
                ASSERT_EQ(trouvee == nullptr, parcourue == nullptr) << "pas " << pas;
                // Compares addresses, not values: the lookup must point into the published list
                // itself, and an equal copy would not do.
                if (trouvee) {
                    // The first of a repeated identifier, as a walk finds it.
                    ASSERT_EQ(trouvee, &*std::ranges::find(liste->second, cherche, &Conv::id))
                        << "pas " << pas;
                }
            }
        }
        // Every place of an identifier, repeats included, services in declared order.
        for (const auto& cherche : ids) {
            // The expected order is that of Service::tous(), then list order within a service.
            // Pointers are collected, so each place must lead to the very element the walk met.
            std::vector<const Conv*> parcourues;
            for (const Service tenu : Service::tous())
                if (const auto liste = conversations.champ()->find(tenu);
                    liste != conversations.champ()->end())
                    for (const Conv& conv : liste->second)
                        if (conv.id == cherche)
                            parcourues.push_back(&conv);
            std::vector<const Conv*> placees;
            for (const auto& place : conversations.places(cherche))
                placees.push_back(&conversations.conv(place));
            ASSERT_EQ(placees, parcourues) << "pas " << pas << " " << cherche;
        }
    }
}

std::vector<Conv> liste(std::string_view ids) {
    std::vector<Conv> convs;
    for (const char id : ids)
        convs.push_back({.id = std::string(1, id)});
    return convs;
}

// A conversation keeps its number as long as the order of the list lets it. In "abxcde" the new x
// pushes in front of c, d and e, which are renumbered, while a and b keep theirs. Removing c
// disturbs nobody, and moving a to the end renumbers a alone.
TEST(Conversations, UneListeRemplaceeGardeLesNumerosDeCeQuiGardeSaPlace) {
    struct Cas {
        const char* nom;
        std::string_view apres;
        std::string_view gardees;
    };
    for (const Cas& cas : {
             Cas{"ajoutée à la fin", "abcdex", "abcde"},
             Cas{"ajoutée au milieu", "abxcde", "ab"},
             Cas{"retirée", "abde", "abde"},
             Cas{"la première à la fin", "bcdea", "bcde"},
             Cas{"aperçu changé", "abcde", "abcde"},
             Cas{"vidée", "", ""},
         }) {
        Regroupement regroupement;
        Conversations conversations(regroupement);
        conversations.remplacerListe(Service::signal, liste("abcde"));
        // The numbers are noted before the replacement, since places afterwards gives the new
        // ones.
        std::unordered_map<std::string, std::uint64_t> avant;
        for (const char id : std::string_view("abcde"))
            avant[std::string(1, id)] = conversations.places(std::string(1, id)).at(0).numero;

        auto apres = liste(cas.apres);
        // Changes every preview in every case, so keeping a number has to rest on identifier and
        // position, not on equal content.
        for (Conv& conv : apres)
            conv.preview = "nouveau";
        conversations.remplacerListe(Service::signal, std::move(apres));

        std::string gardees;
        // Walks the new order and keeps the letters whose number is unchanged. The contains test
        // comes before avant.at, which would throw for the newcomer x.
        for (const char id : cas.apres)
            if (const auto places = conversations.places(std::string(1, id));
                avant.contains(std::string(1, id)) &&
                places.at(0).numero == avant.at(std::string(1, id)))
                gardees += id;
        EXPECT_EQ(gardees, cas.gardees) << cas.nom;
    }
}

} // namespace
} // namespace causoir
