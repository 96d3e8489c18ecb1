// Rows identified by a text follow any new sequence with precise notifications.
#include "ui/modeles/ModeleParId.hpp"

#include "VerificationModele.hpp"

#include <QSignalSpy>
#include <random>

namespace causoir {
namespace {

// Rows of an identifier and a value, as the screens' models hold records.
class ModeleEssai : public ModeleParId {
public:
    struct Ligne {
        std::string id;
        int valeur = 0;
        bool operator==(const Ligne&) const = default;
    };

    void appliquer(std::vector<Ligne> nouvelles) {
        synchroniser(lignes_, std::move(nouvelles),
                     [](const Ligne& ligne) -> std::string_view { return ligne.id; });
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(lignes_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const Ligne& ligne = lignes_[std::size_t(index.row())];
        return QString::fromStdString(ligne.id + "=" + std::to_string(ligne.valeur));
    }

    std::vector<Ligne> lignes() const { return {lignes_.begin(), lignes_.end()}; }

    LignesModele<Ligne> lignes_;
};

using Lignes = std::vector<ModeleEssai::Ligne>;

TEST(ModeleParId, SuitNImporteQuelleSequenceSansRemise) {
    ModeleEssai modele;
    VerificationModele verification(modele);
    std::mt19937 hasard(20241216);
    for (int essai = 0; essai < 400; ++essai) {
        // A few identifiers, some repeated, in any order, with values that sometimes change.
        Lignes nouvelles(std::uniform_int_distribution<std::size_t>(0, 14)(hasard));
        for (auto& ligne : nouvelles) {
            ligne.id = std::string(1, char('a' + std::uniform_int_distribution<>(0, 11)(hasard)));
            ligne.valeur = std::uniform_int_distribution<>(0, 2)(hasard);
        }
        modele.appliquer(nouvelles);
        ASSERT_EQ(modele.lignes(), nouvelles) << "essai " << essai;
    }
    verification.verifier();
}

// Identifiers are the server's: any text, the unit separator included, and repeated. Each sync
// must leave exactly the target rows, told precisely.
TEST(ModeleParId, SuitDesIdentifiantsRepetesEtQuelconques) {
    const std::string us = "\x1f";
    const std::vector<std::pair<Lignes, Lignes>> cas{
        {{{"a" + us + "1", 0}, {"a", 0}, {"a", 0}, {"a" + us + "2", 0}},
         {{us, 0}, {"a", 0}, {"a", 0}, {"a", 0}, {"a", 0}, {"a", 0}, {"a", 0}, {"a", 0}}},
        {{{"a", 0}, {"a", 1}, {"a" + us + "1", 2}}, {{"a" + us + "1", 3}, {"x", 0}}},
        {{{"1", 0}, {"1" + us + "1", 0}, {"1", 0}}, {{"1", 1}, {"1", 2}, {"1" + us + "1", 3}}},
    };
    for (const auto& [avant, apres] : cas) {
        ModeleEssai modele;
        modele.appliquer(avant);
        VerificationModele verification(modele);
        modele.appliquer(apres);
        EXPECT_EQ(modele.lignes(), apres);
        verification.verifier();
    }

    ModeleEssai modele;
    VerificationModele verification(modele);
    std::mt19937 hasard(20241217);
    const std::vector<std::string> identifiants{
        "a", "a" + us + "1", "a" + us + "2", us, us + "1", "b", "b" + us, ""};
    for (int essai = 0; essai < 2'000; ++essai) {
        Lignes nouvelles(std::uniform_int_distribution<std::size_t>(0, 12)(hasard));
        for (auto& ligne : nouvelles) {
            ligne.id = identifiants[std::uniform_int_distribution<std::size_t>(
                0, identifiants.size() - 1)(hasard)];
            ligne.valeur = std::uniform_int_distribution<>(0, 2)(hasard);
        }
        modele.appliquer(nouvelles);
        ASSERT_EQ(modele.lignes(), nouvelles) << "essai " << essai;
    }
    // Long lists shuffled, cut and grown: moves far apart, between removed and inserted runs.
    for (int essai = 0; essai < 40; ++essai) {
        Lignes nouvelles(std::uniform_int_distribution<std::size_t>(0, 300)(hasard));
        for (auto& ligne : nouvelles)
            ligne.id = std::to_string(std::uniform_int_distribution<>(0, 350)(hasard));
        modele.appliquer(nouvelles);
        ASSERT_EQ(modele.lignes(), nouvelles) << "long " << essai;
    }
    verification.verifier();
}

TEST(ModeleParId, UneLigneDeplaceeGardeSonIndexPersistant) {
    ModeleEssai modele;
    VerificationModele verification(modele);
    modele.appliquer({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}});
    const QPersistentModelIndex suivi = modele.index(3);
    QSignalSpy deplacements(&modele, &QAbstractItemModel::rowsMoved);
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changements(&modele, &QAbstractItemModel::dataChanged);

    // The last row comes first with a new value: one move and one change, nothing else.
    modele.appliquer({{"d", 1}, {"a", 0}, {"b", 0}, {"c", 0}});
    EXPECT_EQ(deplacements.size(), 1);
    EXPECT_EQ(changements.size(), 1);
    EXPECT_EQ(insertions.size() + retraits.size(), 0);
    EXPECT_EQ(suivi.row(), 0);
    EXPECT_EQ(suivi.data().toString(), "d=1");

    // The first row goes last: still a single move, not one per row it passes.
    modele.appliquer({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 1}});
    EXPECT_EQ(deplacements.size(), 2);
    EXPECT_EQ(suivi.row(), 3);
    verification.verifier();
}

TEST(ModeleParId, PremierRemplissageEtVidageEnUnSeulBloc) {
    ModeleEssai modele;
    VerificationModele verification(modele);
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    modele.appliquer({{"a", 0}, {"b", 0}, {"c", 0}});
    modele.appliquer({});
    EXPECT_EQ(insertions.size(), 1);
    EXPECT_EQ(retraits.size(), 1);
    verification.verifier();
}

TEST(ModeleParId, RangsStables) {
    struct Cas {
        std::vector<std::size_t> cibles;
        std::vector<bool> stables;
    };
    const std::vector<Cas> cas{
        {{}, {}},
        {{0, 1, 2}, {true, true, true}},
        {{3, 0, 1, 2}, {false, true, true, true}},
        {{1, 2, 3, 0}, {true, true, true, false}},
        {{2, 1, 0}, {false, false, true}},
    };
    for (const auto& [cibles, stables] : cas)
        EXPECT_EQ(rangsStables(cibles), stables);
}

} // namespace
} // namespace causoir
