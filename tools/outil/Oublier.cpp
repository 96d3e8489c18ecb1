// causoir-outil oublier: signs out as the app does, deleting the stored configuration and the
// media cache of its server.
#include "ClientDepot.hpp"
#include "Commande.hpp"

namespace causoir::outil {

int oublier(Arguments arguments) {
    if (!arguments.empty())
        return 2;
    ClientDepot client;
    client.depot().oublier();
    return 0;
}

} // namespace causoir::outil
