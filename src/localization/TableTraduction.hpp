#pragma once

#include <optional>
#include <string_view>

namespace causoir {

/// The English counterpart of a French text, matched whole and exactly, or none.
/// Callable from any thread; the table is built once, on first use, and never changes.
std::optional<std::string_view> enAnglais(std::string_view francais);

} // namespace causoir
