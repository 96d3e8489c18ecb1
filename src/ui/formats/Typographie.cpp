/*
 * Copies the text byte by byte, except that a space standing right before one of the four signs is
 * replaced whole by the narrow one.
 */
#include "Typographie.hpp"

namespace causoir {

namespace {

constexpr std::string_view espaceFine = "\u202F";
constexpr std::string_view espaceInsecable = "\u00A0";

bool signeHaut(char c) {
    return c == '?' || c == '!' || c == ':' || c == ';';
}

} // namespace

std::string typographier(std::string_view texte) {
    std::string resultat;
    resultat.reserve(texte.size() + 8);
    for (std::size_t i = 0; i < texte.size();) {
        const std::string_view reste = texte.substr(i);
        const std::size_t espace = reste.starts_with(' ')               ? 1
                                   : reste.starts_with(espaceInsecable) ? espaceInsecable.size()
                                                                        : 0;
        // The size test keeps a trailing space from reading past the end. Of two spaces only the
        // last is replaced; the sign itself is copied on the next turn.
        if (espace && espace < reste.size() && signeHaut(reste[espace])) {
            resultat += espaceFine;
            i += espace;
        } else {
            resultat += texte[i];
            ++i;
        }
    }
    return resultat;
}

} // namespace causoir
