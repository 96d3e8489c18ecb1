/*
 * Parses the options and numbers of the subcommands. The map returned holds views into the
 * arguments, which must outlive it.
 */
#include "OptionsCommande.hpp"

#include <algorithm>
#include <charconv>

namespace causoir::outil {

std::optional<std::map<std::string_view, std::string_view>>
lireOptions(Arguments arguments, std::initializer_list<std::string_view> connues) {
    std::map<std::string_view, std::string_view> options;
    // Names sit at even positions and values at odd ones, so a value may itself begin with "--".
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const auto nom = arguments[i];
        if (i + 1 >= arguments.size() || std::ranges::find(connues, nom) == connues.end() ||
            !options.emplace(nom, arguments[i + 1]).second)
            return std::nullopt;
    }
    return options;
}

std::optional<int> entierNaturel(std::string_view texte) {
    int valeur = 0;
    const auto fin = texte.data() + texte.size();
    // from_chars stops at the first character that is not a digit: "12s" leaves position short of
    // fin and is refused.
    const auto [position, erreur] = std::from_chars(texte.data(), fin, valeur);
    if (texte.empty() || erreur != std::errc{} || position != fin || valeur < 0 ||
        valeur > 1'000'000)
        return std::nullopt;
    return valeur;
}

} // namespace causoir::outil
