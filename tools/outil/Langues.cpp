/*
 * Builds the preferred languages from environment variables: first the non-empty entries of
 * LANGUAGE in their order, then at most one locale variable. Duplicates are kept, and the list is
 * empty when no variable names a language.
 */
#include "Langues.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace causoir::outil {

namespace {

// "fr_CA.UTF-8@euro" → "fr-CA"
std::string enEtiquette(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
}

} // namespace

std::vector<std::string> languesDeLEnvironnement() {
    std::vector<std::string> langues;
    if (const char* liste = std::getenv("LANGUAGE"); liste && *liste) {
        std::istringstream flux(liste);
        for (std::string langue; std::getline(flux, langue, ':');)
            if (!langue.empty())
                langues.push_back(enEtiquette(langue));
    }
    // A variable that is unset, empty, "C" or "POSIX" is passed over, so LC_ALL=C with
    // LANG=fr_CA.UTF-8 still adds "fr-CA".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(variable);
        if (valeur && *valeur && std::string_view(valeur) != "C" &&
            std::string_view(valeur) != "POSIX") {
            langues.push_back(enEtiquette(valeur));
            break;
        }
    }
    return langues;
}

} // namespace causoir::outil
