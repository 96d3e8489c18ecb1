#pragma once

#include <string>
#include <string_view>

namespace causoir {

// French typography at display time: the space before "?", "!", ":" and ";" (a plain or a
// no-break space) becomes a narrow no-break space, so that the sign never starts a line on
// its own. Any UTF-8 text, the app's or the server's; the rest is kept byte for byte.
// Thread-safe.
std::string typographier(std::string_view texte);

} // namespace causoir
