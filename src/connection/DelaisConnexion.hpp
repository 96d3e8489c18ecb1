#pragma once

#include "link/DelaisLien.hpp"

#include <chrono>

namespace causoir {

using namespace std::chrono_literals;

// Every wait and time limit of the server connection. The app keeps these values; tests hand
// in short ones.
struct DelaisConnexion {
    using Duree = std::chrono::steady_clock::duration;

    Duree premierEssai = 1s;      // wait after the first failed attempt, doubled after each one
    Duree plafondEssais = 30s;    // where the doubling stops
    Duree apresRefus = 60s;       // after a refused token or a changed certificate
    Duree pauseApresCoupure = 1s; // before reconnecting after a lost link
    Duree reprise = 2s;           // where the back-off starts again after a lost link
    Duree authentification = 20s; // for the server's answer to the token
    Duree silenceMax = 90s;       // a link silent this long is cut
    Duree veille = 5s;            // how often the silence is checked
    Duree fraicheur = 600s;       // a confirmed cached copy is used without asking the server
    Duree attenteLien = 500ms;    // between two checks for a link before a transfer
    int essaisLien = 60;          // checks after the first one
    Duree limiteTransfert = 120s; // from a media request to its last reply
    Duree fermeturePropre = 5s;   // for the server to acknowledge a clean close
    DelaisLien lien;
};

} // namespace causoir
