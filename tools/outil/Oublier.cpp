// causoir-outil oublier: deletes the stored configuration, as signing out does.
#include "Commande.hpp"
#include "pairing/StockageTrousseau.hpp"

namespace causoir::outil {

int oublier(Arguments arguments) {
    if (!arguments.empty())
        return 2;
    StockageTrousseau().effacer();
    return 0;
}

} // namespace causoir::outil
