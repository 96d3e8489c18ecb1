/*
 * Turns a network error code into text for the user: frequent failures map to French source
 * strings that go through traduire, and a code outside that list falls back to the message carried
 * by the error itself.
 */
#include "link/DescriptionErreur.hpp"

#include "localization/Traduction.hpp"

#include <boost/asio/error.hpp>

namespace causoir {

namespace {

// The French text of a failure users meet often; none for the others.
const char* texteCourant(const boost::system::error_code& erreur) {
    namespace erreurs = boost::asio::error;
    if (erreur == erreurs::connection_refused)
        return "connexion refusée";
    if (erreur == erreurs::connection_reset)
        return "connexion réinitialisée";
    if (erreur == erreurs::timed_out)
        return "délai dépassé";
    // The resolver reports a name that does not exist and a lookup that may succeed later as two
    // codes; the user reads one text for both.
    if (erreur == erreurs::host_not_found || erreur == erreurs::host_not_found_try_again)
        return "hôte introuvable";
    if (erreur == erreurs::network_unreachable)
        return "réseau inaccessible";
    if (erreur == erreurs::host_unreachable)
        return "hôte inaccessible";
    if (erreur == erreurs::operation_aborted)
        return "opération annulée";
    return nullptr;
}

} // namespace

std::string descriptionErreur(const boost::system::error_code& erreur) {
    if (const char* texte = texteCourant(erreur))
        return traduire(texte);
    return erreur.message();
}

} // namespace causoir
