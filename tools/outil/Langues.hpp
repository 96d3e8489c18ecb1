#pragma once

#include <string>
#include <vector>

namespace causoir::outil {

// The user's preferred languages as the environment gives them (LANGUAGE, then LC_ALL,
// LC_MESSAGES, LANG), in the "fr-CA" form.
std::vector<std::string> languesDeLEnvironnement();

} // namespace causoir::outil
