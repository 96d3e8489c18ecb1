#pragma once

#include "model/ConfigServeur.hpp"

#include <optional>

namespace causoir::outil {

// The secret store for commands that have nothing else to do while it answers: each call runs
// the companion's main loop until the answer came. Main thread only; the token is never
// printed.

// The stored configuration; none when nothing usable is stored or the store cannot be read.
std::optional<ConfigServeur> configStockee();

// Replaces the stored configuration; whether it is stored.
bool stockerConfig(const ConfigServeur& config);

} // namespace causoir::outil
