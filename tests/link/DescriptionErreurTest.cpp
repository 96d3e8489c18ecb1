/*
 * Checks descriptionErreur on two groups of error codes: common network failures, which get a text
 * of the app's own in the chosen language, and the others, which keep the message the code itself
 * supplies.
 */
#include "link/DescriptionErreur.hpp"

#include "localization/LangueTemporaire.hpp"

#include <boost/asio/error.hpp>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace causoir {
namespace {

namespace erreurs = boost::asio::error;

TEST(DescriptionErreur, LesEchecsCourantsSontDitsDansLaLangueDeLUtilisateur) {
    // Both host_not_found codes share one text, so the temporary failure reads the same as the
    // final one.
    const std::vector<std::tuple<boost::system::error_code, std::string, std::string>> cas{
        {erreurs::connection_refused, "connexion refusée", "connection refused"},
        {erreurs::connection_reset, "connexion réinitialisée", "connection reset"},
        {erreurs::timed_out, "délai dépassé", "timed out"},
        {erreurs::host_not_found, "hôte introuvable", "host not found"},
        {erreurs::host_not_found_try_again, "hôte introuvable", "host not found"},
        {erreurs::network_unreachable, "réseau inaccessible", "network unreachable"},
        {erreurs::host_unreachable, "hôte inaccessible", "host unreachable"},
        {erreurs::operation_aborted, "opération annulée", "operation cancelled"},
    };
    for (const auto& [code, francais, anglais] : cas) {
        {
            // The inner block ends the French choice before the English one is made, so the two
            // temporaries never overlap and each restores the choice it found.
            LangueTemporaire choix{"fr"};
            EXPECT_EQ(descriptionErreur(code), francais) << code.message();
        }
        LangueTemporaire choix{"en"};
        EXPECT_EQ(descriptionErreur(code), anglais) << code.message();
    }
}

TEST(DescriptionErreur, LesAutresGardentLeTexteDuSysteme) {
    LangueTemporaire choix{"fr"};
    // The constants come from different enumerations, so each is turned into an error_code to give
    // the list a single element type. Comparing with message() keeps the test independent of the
    // system's wording.
    for (const boost::system::error_code code :
         {boost::system::error_code(erreurs::access_denied), erreurs::make_error_code(erreurs::eof),
          erreurs::make_error_code(erreurs::service_not_found)})
        EXPECT_EQ(descriptionErreur(code), code.message());
}

} // namespace
} // namespace causoir
