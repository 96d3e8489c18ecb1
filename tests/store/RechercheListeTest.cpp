// Searching the conversation lists: case and accents ignored, on the name and the preview,
// within the filter's list and in its order.
#include "store/RechercheListe.hpp"

#include "store/BancDepot.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(RechercheListe, IgnoreLaCasseEtLesAccents) {
    const struct {
        const char* texte;
        const char* nom;
        const char* apercu;
        bool retenue;
    } cas[] = {
        {"eleonore", "Éléonore Gagnon", "", true},
        {"ÉLÉO", "eleonore gagnon", "", true},
        {"noel", "Famille Roy", "Joyeux Noël 🎄", true},
        {"NOËL", "Famille Roy", "joyeux noel", true},
        {"francois", "FRANÇOIS", "", true},
        {"œuvre", "Club de lecture", "Une Œuvre à lire", true},
        {"ǅ", "ǆ", "", true}, // a title-case letter folds as its lower case
        {"🎉", "Anniversaire", "Bonne fête 🎉", true},
        {"e\u0301te", "", "Bonne fête, bon été", true}, // typed decomposed, stored composed
        {"ete", "", "Bonne fête, bon e\u0301te\u0301", true},
        {"Léa", "Léo", "salut", false},
        {"", "Personne", "", true},
        {"fete", "", "pas de \xC3 ici", false}, // invalid UTF-8 read as U+FFFD, no crash
    };
    for (const auto& [texte, nom, apercu, retenue] : cas) {
        Conv conv;
        conv.name = nom;
        conv.preview = apercu;
        EXPECT_EQ(RechercheListe(texte).retient(conv), retenue) << texte << " / " << nom;
    }
    EXPECT_EQ(RechercheListe::plier("Ça GÂCHE l'Été 🙂"), "ca gache l'ete 🙂");
}

// Within the chosen list, in its order; the search narrows, it never brings back what the
// filter leaves out.
TEST(RechercheListe, DansLaListeDuFiltre) {
    BancDepot banc;
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger"}});
    banc.evenement("signal", R"({"ev": "conversations", "items": [
        {"id": "1", "name": "Léa Tremblay", "preview": "On soupe ensemble ?", "time": 50},
        {"id": "2", "name": "Famille Roy", "preview": "Léa : j'arrive", "time": 40},
        {"id": "3", "name": "Voisins de Léa", "large": true, "time": 30},
        {"id": "4", "name": "Lea, indésirable", "time": 20}]})");
    banc.evenement("messenger", R"({"ev": "conversations", "items": [
        {"id": "1", "name": "Julien", "preview": "Tu as vu LÉA ?", "time": 45},
        {"id": "2", "name": "Hugo", "preview": "rien", "time": 60}]})");
    banc.marques(R"({"spam": {"s:4": 1}})");

    using V = std::vector<std::string>;
    const auto ids = [&](const Depot::Filtre& filtre, std::string_view texte) {
        V resultat;
        for (const Conv& conv : banc.depot->liste(filtre, RechercheListe(texte)))
            resultat.push_back(conv.id);
        return resultat;
    };
    EXPECT_EQ(ids(Depot::Filtre::tout(), "lea"), (V{"s:1", "m:1", "s:2"}));
    EXPECT_EQ(ids(Depot::Filtre::pour(Service::signal), "LÉA"), (V{"s:1", "s:2"}));
    EXPECT_EQ(ids(Depot::Filtre::groupes(), "léa"), V{"s:3"});
    EXPECT_EQ(ids(Depot::Filtre::tout(), "zoé"), V{});
    EXPECT_EQ(ids(Depot::Filtre::tout(), ""), (V{"m:2", "s:1", "m:1", "s:2"}));
}

} // namespace
} // namespace causoir
