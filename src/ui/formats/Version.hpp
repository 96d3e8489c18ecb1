#pragma once

#include <string>
#include <string_view>

namespace causoir {

// The version line: the short version, " alpha (", the build, ")"; a missing (empty) part
// shows "?", so the text is never empty. Pure.
std::string texteVersion(std::string_view courte, std::string_view build);

// The version line of this build, from the project version and the build number compiled in.
std::string texteVersion();

} // namespace causoir
