// The preferences the server keeps for the user, read at any time of the clock, over a fixed set
// of conversations (times at both ends of the range, large ones, one identifier held by two
// services). Each list shows exactly the held conversations its filter keeps and that no
// preference hides, pinned first in pin order, then the most recent first; a mute ends when its
// time has come, 0 never.
#include "Verifier.hpp"
#include "model/AnalyseJson.hpp"
#include "model/LectureJson.hpp"
#include "store/BancDepot.hpp"

#include <algorithm>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

namespace causoir {
namespace {

// The 128-bit type carries the age computation in retenue: a clock near the lowest 64-bit value
// minus some days would overflow a signed 64-bit integer.
constexpr __int128 unJourMs = 86'400'000;

// Recomputes, from the preferences the store exposes and the clock the store was given, what a
// list should hold, so that liste() and enSourdine() can be compared with it.
struct ReglesPreferences {
    const Depot& depot;
    std::int64_t maintenant;

    bool cachee(const Conv& conv) const {
        return conv.archived || depot.privees()->contains(conv.id) ||
               depot.spam()->contains(conv.id) || depot.archivesCausoir()->contains(conv.id);
    }
    // Position in the pin list, 0 for the first pin, none when unpinned. An identifier pinned
    // twice counts at its first position.
    std::optional<std::size_t> rang(const Conv& conv) const {
        const auto& epingles = *depot.epingles();
        const auto trouve = std::ranges::find(epingles, conv.id);
        if (trouve == epingles.end())
            return std::nullopt;
        return std::size_t(trouve - epingles.begin());
    }
    bool retenue(const Conv& conv, const Depot::Filtre& filtre) const {
        switch (filtre.cas()) {
        case Depot::Filtre::Cas::tout: {
            const auto jours = *depot.cacherApresJours();
            // With 30 days and a clock at 1700000000000, the threshold is 1697408000000: a
            // conversation at 1699000000000 is recent, one at 1600000000000 is not and stays only
            // if unread or pinned. Zero or negative days mean no age limit.
            const bool recente = jours <= 0 || __int128(conv.time) >= maintenant - jours * unJourMs;
            return !conv.large && (recente || conv.unread || rang(conv));
        }
        case Depot::Filtre::Cas::groupes:
            return conv.large;
        // The service is read from the identifier, not from the service whose list holds the
        // conversation; the age limit does not apply here.
        case Depot::Filtre::Cas::service:
            return !conv.large && Service::pourId(conv.id) == *filtre.service();
        }
        return false;
    }

    void verifierListe(const Depot::Filtre& filtre) const {
        const auto liste = depot.liste(filtre);
        std::size_t attendues = 0;
        // Conversations held for a service absent from services() do not count towards the
        // expected size.
        for (const auto& [service, convs] : *depot.convs())
            if (std::ranges::find(*depot.services(), service.nom()) != depot.services()->end())
                attendues += std::ranges::count_if(convs, [&](const Conv& conv) {
                    return !cachee(conv) && retenue(conv, filtre);
                });
        verifier(liste.size() == attendues);
        for (std::size_t i = 0; i < liste.size(); ++i) {
            verifier(!cachee(liste[i]) && retenue(liste[i], filtre));
            if (i == 0)
                continue;
            const auto a = rang(liste[i - 1]), b = rang(liste[i]);
            // Fails when a pinned conversation follows an unpinned one, which makes the pinned
            // ones a prefix of the list.
            verifier(a || !b);
            // Equal ranks are accepted because the rank depends on the identifier alone, and two
            // services can hold the same one.
            if (a && b)
                verifier(*a <= *b);
            if (!a && !b)
                verifier(liste[i - 1].time >= liste[i].time);
        }
    }

    // A mute ending at 1000 still holds at 999 and is over at 1000 exactly.
    void verifierSourdine() const {
        for (const auto& [conv, fin] : *depot.sourdine())
            verifier(depot.enSourdine(conv) == (fin == 0 || maintenant < fin));
    }
};

constexpr std::string_view conversationsSignal = R"({"ev": "conversations", "items": [
    {"id": "1", "time": -9223372036854775808},
    {"id": "2", "time": 1700000000000, "unread": true},
    {"id": "3", "time": 9223372036854775807},
    {"id": "4", "time": 1699000000000, "large": true},
    {"id": "5", "time": 0, "archived": true},
    {"id": "6", "time": 1600000000000}]})";
constexpr std::string_view conversationsGoogle = R"({"ev": "conversations", "items": [
    {"id": "s:1", "time": 1700000000000},
    {"id": "g", "time": -1},
    {"id": "h", "time": 1690000000000, "large": true}]})";

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace causoir;
    FuzzedDataProvider fournisseur(donnees, taille);
    BancDepot banc;
    // ConsumeIntegral takes its bytes from the end of the input, so the JSON of the preferences
    // sits at the start and the clock in the last eight bytes.
    banc.maintenant = fournisseur.ConsumeIntegral<std::int64_t>();
    banc.brancher();
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "google", "telegram"}});
    banc.evenement("signal", conversationsSignal);
    banc.evenement("google", conversationsGoogle);
    const auto marques = analyserObjet(fournisseur.ConsumeRemainingBytesAsString());
    if (!marques)
        return 0;
    banc.depot->appliquerNouvelle(nouvelle::Marques{*marques});

    // Uses the same clock value as the store, since an age limit or a mute judged at another
    // instant could differ without any error in the store.
    const ReglesPreferences preferences{*banc.depot, banc.maintenant};
    preferences.verifierListe(Depot::Filtre::tout());
    preferences.verifierListe(Depot::Filtre::groupes());
    for (const Service service : Service::tous())
        preferences.verifierListe(Depot::Filtre::pour(service));
    preferences.verifierSourdine();
    const auto visibles = banc.depot->servicesVisibles();
    // Whatever the preferences say, the three announced services must stay visible, including
    // telegram, which was given no conversations.
    verifier(visibles.size() == 3);
    return 0;
}
