// causoir-outil liste [--filtre tout|groupes|SERVICE] [--attendre SECONDES]: the conversations
// of one list in display order, once the server's events have settled.
#include "ClientDepot.hpp"
#include "Commande.hpp"
#include "LignesJson.hpp"
#include "OptionsCommande.hpp"

#include <iostream>

namespace causoir::outil {

namespace {

// The two fixed words are tested before the service names, so they win over a service of the same
// name. Text that matches nothing ends as a usage error in liste.
std::optional<Depot::Filtre> filtreDe(std::string_view texte) {
    if (texte == "tout")
        return Depot::Filtre::tout();
    if (texte == "groupes")
        return Depot::Filtre::groupes();
    if (const auto service = Service::depuisNom(texte))
        return Depot::Filtre::pour(*service);
    return std::nullopt;
}

} // namespace

int liste(Arguments arguments) {
    const auto options = lireOptions(arguments, {"--filtre", "--attendre"});
    if (!options)
        return 2;
    const auto filtre =
        options->contains("--filtre") ? filtreDe(options->at("--filtre")) : Depot::Filtre::tout();
    const auto attente = attenteDe(*options);
    // Both values are checked before the client exists, so a usage error never starts a
    // connection.
    if (!filtre || !attente)
        return 2;

    ClientDepot client(*attente);
    if (!client.brancher())
        return 1;
    // The store is filled by events that arrive after the link is up; reading it without this wait
    // could print a partial list.
    client.laisserReposer();
    const Depot& depot = client.depot();
    for (const Conv& conv : depot.liste(*filtre))
        std::cout << ligneConv(conv, depot) << "\n";
    return 0;
}

} // namespace causoir::outil
