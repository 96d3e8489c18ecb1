#pragma once

#include "DonneesExemple.hpp"
#include "EtatServeur.hpp"
#include "MediasServeur.hpp"
#include "RegistreClients.hpp"

namespace causoir::essai {

// What every session of the test server shares: paired devices, sample data, media files and
// the authenticated clients. Each member is safe from any thread.
struct ContexteServeur {
    EtatServeur etat;
    DonneesExemple donnees;
    MediasServeur medias;
    RegistreClients clients;
};

} // namespace causoir::essai
