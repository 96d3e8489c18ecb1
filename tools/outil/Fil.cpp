// causoir-outil fil CONV [--anciens N] [--attendre SECONDES]: opens a conversation and prints its
// thread in order, after N pages of older messages if asked.
#include "ClientDepot.hpp"
#include "Commande.hpp"
#include "LignesJson.hpp"
#include "OptionsCommande.hpp"

#include <iostream>

namespace causoir::outil {

int fil(Arguments arguments) {
    if (arguments.empty())
        return 2;
    const std::string conv(arguments[0]);
    const auto options = lireOptions(arguments.subspan(1), {"--anciens", "--attendre"});
    if (!options)
        return 2;
    const auto anciens =
        options->contains("--anciens") ? entierNaturel(options->at("--anciens")) : 0;
    const auto attente = attenteDe(*options);
    if (!anciens || !attente)
        return 2;

    ClientDepot client(*attente);
    if (!client.brancher())
        return 1;
    Depot& depot = client.depot();
    // The services' first events ask for the open conversation's latest page again, and any
    // page ends a load: the events settle before and after each load so that none is cut short.
    client.laisserReposer();
    const auto charger = [&](const auto& demander) {
        const auto avant = depot.messages()->contains(conv) ? depot.messages()->at(conv).size() : 0;
        demander();
        const bool fini = client.attendre([&] { return *depot.chargement() != conv; });
        client.laisserReposer();
        return fini && depot.messages()->contains(conv) &&
               (avant == 0 || depot.messages()->at(conv).size() > avant);
    };
    if (!charger([&] { depot.ouvrirConv(conv); })) {
        std::cerr << "aucun message reçu pour " << conv << "\n";
        return 1;
    }
    const auto plusAnciens = [&] {
        const auto plus = depot.plusAnciens()->find(conv);
        return plus != depot.plusAnciens()->end() && plus->second;
    };
    for (int page = 0; page < *anciens && plusAnciens(); ++page)
        if (!charger([&] { depot.chargerAnciens(conv); })) {
            std::cerr << "messages plus anciens non reçus pour " << conv << "\n";
            return 1;
        }
    for (const Msg& msg : depot.messages()->at(conv))
        std::cout << ligneMsg(msg) << "\n";
    depot.fermerConv(conv);
    return 0;
}

} // namespace causoir::outil
