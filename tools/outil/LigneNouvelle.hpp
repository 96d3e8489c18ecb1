#pragma once

#include "connection/Nouvelle.hpp"

#include <string>

namespace causoir::outil {

// One compact JSON object for an event of the server connection, as "ecouter" prints it:
// {"nouvelle": "cherche", "premiere": true}, {"nouvelle": "branche", "services": [...]},
// {"nouvelle": "erreur", "texte": ...}, {"nouvelle": "evenement", "svc": ..., "evt": {...}},
// {"nouvelle": "marques", "marques": {...}}, {"nouvelle": "coupe"}.
std::string ligneNouvelle(const Nouvelle& nouvelle);

} // namespace causoir::outil
