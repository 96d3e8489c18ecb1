// The store driven through its public operations by a script, one step per line:
//   ev SVC {event}    marques {prefs}   branche SVC...   cherche   coupe   erreur TEXT
//   ouvrir CONV   fermer CONV   anciens CONV   lu CONV   demander CONV   ecrire CONV TEXT
//   media ID   reessayer ID   commande {cmd}   devant   derriere   brancher   debrancher
//   oublier   heure MS
// After each step every thread holds each identifier once and its pending messages last, and a
// thread in time order stays so unless the step put a page of older messages in front of it, in
// which case the thread it had is left untouched behind that page.
#include "Verifier.hpp"
#include "model/AnalyseJson.hpp"
#include "model/LectureJson.hpp"
#include "model/Prefixes.hpp"
#include "store/BancDepot.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace causoir {
namespace {

std::pair<std::string_view, std::string_view> premierMot(std::string_view ligne) {
    const auto espace = ligne.find(' ');
    if (espace == std::string_view::npos)
        return {ligne, {}};
    return {ligne.substr(0, espace), ligne.substr(espace + 1)};
}

bool enOrdre(const Fil& fil) {
    const auto enAttente = std::ranges::find_if(fil, &Msg::enAttente);
    return std::is_sorted(fil.begin(), enAttente,
                          [](const Msg& a, const Msg& b) { return a.time < b.time; });
}

void verifierFil(const Fil& fil) {
    std::unordered_set<std::string_view> ids;
    for (const Msg& msg : fil)
        verifier(ids.insert(msg.id).second);
    const auto enAttente = std::ranges::find_if(fil, &Msg::enAttente);
    verifier(std::all_of(enAttente, fil.end(), [](const Msg& msg) { return msg.enAttente(); }));
}

// The thread an "ev" step would put a page of older messages in front of, if any.
std::optional<std::string> filDesAnciens(std::string_view svc, const boost::json::object& evt) {
    const auto service = Service::depuisNom(svc);
    if (!service || chaine(evt, "ev") != "messages" || !booleen(evt, "older"))
        return std::nullopt;
    return chaine(prefixerIds(evt, *service), "conv");
}

class Scenario {
public:
    Scenario() { banc.brancher(); }

    void jouer(std::string_view ligne) {
        const auto [verbe, reste] = premierMot(ligne);
        const Depot::TableFils avant = *banc.depot->messages();
        std::optional<std::string> anciens;
        if (verbe == "ev") {
            const auto [svc, json] = premierMot(reste);
            if (auto evt = analyserObjet(json)) {
                anciens = filDesAnciens(svc, *evt);
                depot().appliquerNouvelle(nouvelle::Evenement{std::string(svc), std::move(*evt)});
            }
        } else {
            operation(verbe, reste);
        }
        for (const auto& [conv, fil] : *depot().messages()) {
            verifierFil(fil);
            const auto ancien = avant.find(conv);
            if (ancien == avant.end())
                continue;
            if (anciens == conv)
                verifier(fil.size() >= ancien->second.size() &&
                         std::equal(ancien->second.rbegin(), ancien->second.rend(), fil.rbegin()));
            else if (enOrdre(ancien->second))
                verifier(enOrdre(fil));
        }
    }

    // The queries the screens make, on whatever state the script left.
    void interroger() {
        depot().liste(Depot::Filtre::tout());
        depot().liste(Depot::Filtre::groupes());
        for (const Service service : depot().servicesVisibles())
            depot().liste(Depot::Filtre::pour(service));
        depot().aDesGroupes();
        for (const auto& [conv, fil] : *depot().messages())
            depot().trouverConv(conv);
    }

private:
    Depot& depot() { return *banc.depot; }

    void operation(std::string_view verbe, std::string_view reste) {
        const std::string conv(premierMot(reste).first);
        if (verbe == "marques") {
            if (auto marques = analyserObjet(reste))
                depot().appliquerNouvelle(nouvelle::Marques{std::move(*marques)});
        } else if (verbe == "branche") {
            std::vector<std::string> services;
            for (auto mots = reste; !mots.empty();) {
                const auto [mot, suite] = premierMot(mots);
                services.emplace_back(mot);
                mots = suite;
            }
            depot().appliquerNouvelle(nouvelle::Branche{std::move(services)});
        } else if (verbe == "cherche") {
            depot().appliquerNouvelle(nouvelle::Cherche{reste.empty()});
        } else if (verbe == "coupe") {
            depot().appliquerNouvelle(nouvelle::Coupe{});
        } else if (verbe == "erreur") {
            depot().appliquerNouvelle(nouvelle::Erreur{std::string(reste)});
        } else if (verbe == "ouvrir") {
            depot().ouvrirConv(conv);
        } else if (verbe == "fermer") {
            depot().fermerConv(conv);
        } else if (verbe == "anciens") {
            depot().chargerAnciens(conv);
        } else if (verbe == "lu") {
            depot().marquerLu(conv);
        } else if (verbe == "demander") {
            depot().demanderMessages(conv);
        } else if (verbe == "ecrire") {
            depot().envoyerTexte(conv, premierMot(reste).second);
        } else if (verbe == "media") {
            depot().demanderMedia(Piece{.mediaId = conv});
        } else if (verbe == "reessayer") {
            depot().reessayerMedia(Piece{.mediaId = conv});
        } else if (verbe == "commande") {
            if (auto commande = analyserObjet(reste))
                depot().commander(std::move(*commande));
        } else if (verbe == "devant" || verbe == "derriere") {
            depot().premierPlan().definir(verbe == "devant");
        } else if (verbe == "brancher") {
            depot().brancher();
        } else if (verbe == "debrancher") {
            depot().debrancher();
        } else if (verbe == "oublier") {
            depot().oublier();
        } else if (verbe == "heure") {
            std::from_chars(reste.data(), reste.data() + reste.size(), banc.maintenant);
        }
    }

    BancDepot banc;
};

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    causoir::Scenario scenario;
    std::string_view script(reinterpret_cast<const char*>(donnees), taille);
    while (!script.empty()) {
        const auto saut = script.find('\n');
        scenario.jouer(script.substr(0, saut));
        script = saut == std::string_view::npos ? std::string_view() : script.substr(saut + 1);
    }
    scenario.interroger();
    return 0;
}
