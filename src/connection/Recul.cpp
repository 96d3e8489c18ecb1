/*
 * Works out how long to wait before the next connection attempt, from a delay that failures
 * lengthen and a lost link resets.
 */
#include "connection/Recul.hpp"

#include <algorithm>

namespace causoir {

Recul::Recul(const DelaisConnexion& delais)
    : plafond_(delais.plafondEssais)
    , apresRefus_(delais.apresRefus)
    , pause_(delais.pauseApresCoupure)
    , reprise_(delais.reprise)
    , delai_(delais.premierEssai) {}

DelaisConnexion::Duree Recul::apresEchec(bool durable) {
    // Taken before delai_ changes: at 16 s with a ceiling of 30 s, 16 is returned and min(32, 30)
    // = 30 kept.
    const auto attente = durable ? apresRefus_ : delai_;
    // A lasting failure keeps the long wait until a connection succeeds.
    if (durable)
        delai_ = apresRefus_;
    else if (delai_ < plafond_)
        delai_ = std::min(delai_ * 2, plafond_);
    return attente;
}

DelaisConnexion::Duree Recul::apresCoupure() {
    delai_ = reprise_;
    return pause_;
}

} // namespace causoir
