#pragma once

#include "connection/DelaisConnexion.hpp"

namespace causoir {

// The waits between connection attempts of one run loop: 1, 2, 4, 8, 16, 30, 30... seconds;
// 60 seconds after a lasting failure and after every failure that follows it; after a lost
// link, a pause of 1 second, then 2, 4... again. A plain value.
class Recul {
public:
    explicit Recul(const DelaisConnexion& delais);

    // The wait after a failed attempt; `durable` for a refused token or a changed certificate.
    DelaisConnexion::Duree apresEchec(bool durable);

    // The pause after a lost link; the failures that follow start again from `reprise`.
    DelaisConnexion::Duree apresCoupure();

private:
    DelaisConnexion::Duree plafond_;
    DelaisConnexion::Duree apresRefus_;
    DelaisConnexion::Duree pause_;
    DelaisConnexion::Duree reprise_;
    DelaisConnexion::Duree delai_;
};

} // namespace causoir
