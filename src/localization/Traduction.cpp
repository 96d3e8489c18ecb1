/*
 * Asks the Langue for its display language on each call and caches nothing, so a changed choice
 * takes effect at the next translation.
 */
#include "localization/Traduction.hpp"

#include "localization/Langue.hpp"
#include "localization/TableTraduction.hpp"

namespace causoir {

std::string traduire(std::string_view francais) {
    return traduire(francais, Langue::partagee());
}

std::string traduire(std::string_view francais, const Langue& langue) {
    if (langue.langueAffichage() == Langue::francais)
        return std::string(francais);
    return std::string(enAnglais(francais).value_or(francais));
}

} // namespace causoir
