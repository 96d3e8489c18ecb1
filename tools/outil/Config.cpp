// causoir-outil config: shows the stored configuration, never its token.
#include "Commande.hpp"
#include "TrousseauAttendu.hpp"

#include <iostream>

namespace causoir::outil {

int config(Arguments arguments) {
    if (!arguments.empty())
        return 2;
    const auto stockee = configStockee();
    if (!stockee) {
        std::cerr << "aucune configuration enregistrée\n";
        return 1;
    }
    std::cout << "adresse: " << stockee->adresse << "\n"
              << "nom: " << stockee->nom << "\n"
              << "empreinte: " << stockee->empreinte << "\n";
    return 0;
}

} // namespace causoir::outil
