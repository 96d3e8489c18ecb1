#pragma once

#include <span>
#include <string_view>

namespace causoir::outil {

// The arguments of one subcommand, after the subcommand's name and the global options.
using Arguments = std::span<const std::string_view>;

// Each subcommand returns the process's exit status: 0 on success, 1 on failure (its text on
// standard error), 2 on a usage error.
int ouvrir(Arguments arguments);
int jumeler(Arguments arguments);
int config(Arguments arguments);
int oublier(Arguments arguments);
int ecouter(Arguments arguments);
int envoyer(Arguments arguments);
int fichier(Arguments arguments);
int liste(Arguments arguments);
int fil(Arguments arguments);
int ecrire(Arguments arguments);

} // namespace causoir::outil
