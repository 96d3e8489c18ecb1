#include "store/Conversations.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace causoir {
namespace {

// The lists as a plain walk sees them: what the index must agree with after any sequence of
// changes.
class ListesSimples {
public:
    std::unordered_map<Service, std::vector<Conv>> listes;

    Conv* trouver(Service service, const std::string& id) {
        const auto liste = listes.find(service);
        if (liste == listes.end())
            return nullptr;
        const auto trouvee = std::ranges::find(liste->second, id, &Conv::id);
        return trouvee == liste->second.end() ? nullptr : &*trouvee;
    }
    void placer(Service service, const Conv& conv) {
        auto& liste = listes[service];
        std::erase_if(liste, [&](const Conv& tenue) { return tenue.id == conv.id; });
        if (!conv.archived)
            liste.push_back(conv);
    }
    void retirer(Service service, const std::string& id) {
        if (const auto liste = listes.find(service); liste != listes.end())
            std::erase_if(liste->second, [&](const Conv& tenue) { return tenue.id == id; });
    }
};

TEST(Conversations, LIndexSuitToutesLesFaconsDeChangerLesListes) {
    const std::vector<Service> services{Service::signal, Service::google, Service::whatsapp};
    std::vector<std::string> ids;
    for (char rang = 'a'; rang <= 'l'; ++rang)
        ids.emplace_back(1, rang);
    // Signal's "s:1" also held by Google, whose identifiers carry no prefix.
    ids.push_back("s:1");

    std::mt19937 hasard(20261217);
    const auto tirer = [&](std::size_t nombre) {
        return std::uniform_int_distribution<std::size_t>(0, nombre - 1)(hasard);
    };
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
        switch (tirer(7)) {
        case 0: { // a whole list, repeats included, kept as given
            std::vector<Conv> liste(tirer(10));
            std::ranges::generate(liste, convAuHasard);
            attendues.listes[service] = liste;
            conversations.remplacerListe(service, std::move(liste));
            break;
        }
        case 1:
        case 2: {
            auto conv = convAuHasard();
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
            ASSERT_EQ(liste == conversations.champ()->end(), attendue == attendues.listes.end())
                << "pas " << pas;
            if (attendue == attendues.listes.end())
                continue;
            ASSERT_EQ(liste->second, attendue->second) << "pas " << pas;
            for (const auto& cherche : ids) {
                const Conv* trouvee = conversations.trouver(tenu, cherche);
                const Conv* parcourue = attendues.trouver(tenu, cherche);
                ASSERT_EQ(trouvee == nullptr, parcourue == nullptr) << "pas " << pas;
                if (trouvee) {
                    // The first of a repeated identifier, as a walk finds it.
                    ASSERT_EQ(trouvee, &*std::ranges::find(liste->second, cherche, &Conv::id))
                        << "pas " << pas;
                }
            }
        }
    }
}

} // namespace
} // namespace causoir
