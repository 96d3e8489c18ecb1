#pragma once

namespace causoir {

// The state of the link to the server, as the screens show it.
enum class EtatLien {
    aucun,       // no server connection: not paired, in the background, or signed out
    connexion,   // the first attempt to reach the server is under way
    reconnexion, // the link was lost or an attempt failed; trying again
    branche,     // the link is up and authenticated
};

} // namespace causoir
