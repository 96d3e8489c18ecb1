#pragma once

#include <string>
#include <string_view>

namespace causoir {

class Langue;

/// The text to show for a French text under the app-wide language choice: itself in French,
/// its English counterpart in English when the table holds one, else itself unchanged.
/// Callable from any thread.
std::string traduire(std::string_view francais);

/// The same under the given language choice.
std::string traduire(std::string_view francais, const Langue& langue);

} // namespace causoir
