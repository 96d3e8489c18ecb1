/*
 * Splits an address given as text into host and port, with portParDefaut when it names no port.
 * The port's value is checked here, while the host is passed on as written; failures come back as
 * translated errors.
 */
#include "link/Adresse.hpp"

#include "link/TexteUnicode.hpp"
#include "localization/Traduction.hpp"

#include <algorithm>

namespace causoir {

namespace {

ErreurLien avecDetail(std::string_view francais, std::string_view detail) {
    return {traduire(francais) + " : " + std::string(detail)};
}

// Decimal digits with an optional leading "+", of value 1 to 65535.
Resultat<std::uint16_t> lirePort(std::string_view texte) {
    std::string_view chiffres = texte;
    if (!chiffres.empty() && chiffres.front() == '+')
        chiffres.remove_prefix(1);
    unsigned valeur = 0;
    bool valide = !chiffres.empty();
    for (char c : chiffres) {
        // Stopping once the value has passed 65535 keeps it from overflowing: "99999999999" is
        // refused at its sixth digit. "70000" has no digit left to stop at and falls to the test
        // after the loop.
        if (c < '0' || c > '9' || valeur > 65535) {
            valide = false;
            break;
        }
        valeur = valeur * 10 + static_cast<unsigned>(c - '0');
    }
    if (!valide || valeur == 0 || valeur > 65535)
        return avecDetail("port invalide", texte);
    return static_cast<std::uint16_t>(valeur);
}

Resultat<Adresse> avecPort(std::string_view hote, std::string_view port) {
    auto lu = lirePort(port);
    if (!lu)
        return lu.erreur();
    return Adresse{std::string(hote), *lu};
}

} // namespace

Resultat<Adresse> analyserAdresse(std::string_view texte) {
    const std::string_view s = sansEspacesAutour(texte);
    if (s.empty())
        return ErreurLien{traduire("adresse vide")};

    if (s.front() == '[') {
        const auto fermant = s.find(']');
        if (fermant == std::string_view::npos)
            return avecDetail("adresse invalide", s);
        // The brackets are left out: "[::1]:9000" gives host "::1" and port 9000.
        const auto hote = s.substr(1, fermant - 1);
        const auto reste = s.substr(fermant + 1);
        if (reste.starts_with(':'))
            return avecPort(hote, reste.substr(1));
        return Adresse{std::string(hote), portParDefaut};
    }

    // Several colons without brackets mean a bare IPv6 address: "::1" is all host. "hote:" has
    // exactly one, so its empty port is refused.
    if (std::count(s.begin(), s.end(), ':') != 1)
        return Adresse{std::string(s), portParDefaut};
    const auto deuxPoints = s.find(':');
    return avecPort(s.substr(0, deuxPoints), s.substr(deuxPoints + 1));
}

} // namespace causoir
