#pragma once

#include "Commande.hpp"

#include <initializer_list>
#include <map>
#include <optional>
#include <string_view>

namespace causoir::outil {

// The "--nom valeur" options of a subcommand, by name; none on a usage error (an option not
// among `connues`, one given twice, or one without its value).
std::optional<std::map<std::string_view, std::string_view>>
lireOptions(Arguments arguments, std::initializer_list<std::string_view> connues);

// A whole number of decimal digits from 0 to 1,000,000; none for anything else.
std::optional<int> entierNaturel(std::string_view texte);

} // namespace causoir::outil
