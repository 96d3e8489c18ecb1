#pragma once

#include <string_view>

namespace causoir {

// The text without the Unicode white space and line breaks at both ends.
std::string_view sansEspacesAutour(std::string_view texte);

} // namespace causoir
