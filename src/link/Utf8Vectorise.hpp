#pragma once

#include <optional>
#include <string_view>

namespace causoir {

// What estUtf8Valide answers, found 16 bytes at a time by table lookups that classify each
// byte with its three predecessors, so that accented text costs about what ASCII does; none
// where this processor cannot.
std::optional<bool> estUtf8ValideVectorise(std::string_view octets);

} // namespace causoir
