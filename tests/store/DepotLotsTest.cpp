// The connection's events reach the store in batches: a batch is one operation.
#include "store/BancDepot.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

// Counts how often each of the four fields notifies. The observers capture this, so a Compteurs
// must stay where it was built. The subscriptions are declared last and so end first, before the
// counters they increment.
struct Compteurs {
    explicit Compteurs(const Depot& depot) {
        abonnements.push_back(depot.etatLien().observer([this] { ++etatLien; }));
        abonnements.push_back(depot.erreurLien().observer([this] { ++erreurLien; }));
        abonnements.push_back(depot.services().observer([this] { ++services; }));
        abonnements.push_back(depot.convs().observer([this] { ++convs; }));
    }

    int etatLien = 0;
    int erreurLien = 0;
    int services = 0;
    int convs = 0;
    std::vector<Abonnement> abonnements;
};

TEST(DepotLots, UnLotEstAppliqueDansLOrdreEtChaqueChampNePrevientQuUneFois) {
    BancDepot banc;
    banc.brancher();
    // Built after brancher, so what connecting notified is not counted.
    Compteurs compteurs(*banc.depot);
    std::vector<EtatLien> vus;
    const auto suivi =
        banc.depot->etatLien().observer([&] { vus.push_back(*banc.depot->etatLien()); });

    // One call hands over eight pieces of news, as the connection does with a batch.
    banc.fabrique.rappels.at(0)({
        nouvelle::Cherche{true},
        nouvelle::Erreur{"serveur injoignable"},
        nouvelle::Cherche{false},
        nouvelle::Erreur{"connexion fermée"},
        nouvelle::Branche{{"signal"}},
        nouvelle::Evenement{"signal",
                            objetJson(R"({"ev": "conversations", "items": [{"id": "1"}]})")},
        nouvelle::Evenement{"signal", objetJson(R"({"ev": "conversation", "item": {"id": "2"}})")},
        nouvelle::Coupe{},
    });
    // Branche and then Coupe both act on the link's state, yet the observer reads only the value
    // left at the end of the batch.
    EXPECT_EQ(vus, std::vector<EtatLien>{EtatLien::reconnexion});
    EXPECT_EQ(compteurs.etatLien, 1);
    EXPECT_EQ(compteurs.erreurLien, 1);
    EXPECT_FALSE(banc.depot->erreurLien()->has_value()); // branche came after both errors
    EXPECT_EQ(compteurs.services, 1);
    EXPECT_EQ(compteurs.convs, 1);
    // The list brings "1" and the event after it adds "2".
    EXPECT_EQ(banc.convsDe(Service::signal).size(), 2u);
}

TEST(DepotLots, UnLotQuiNeChangeRienNePrevientPersonne) {
    BancDepot banc;
    banc.brancher();
    // Applied before the counters exist, so both items of the batch below repeat a state already
    // held.
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal"}});
    Compteurs compteurs(*banc.depot);
    banc.fabrique.rappels.at(0)({nouvelle::Branche{{"signal"}}, nouvelle::Branche{{"signal"}}});
    // The counters only go up, so a zero sum means each one is zero.
    EXPECT_EQ(compteurs.etatLien + compteurs.erreurLien + compteurs.services + compteurs.convs, 0);
}

} // namespace
} // namespace causoir
