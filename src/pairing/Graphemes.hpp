#pragma once

#include <string_view>
#include <vector>

namespace causoir {

// The user-perceived characters (extended grapheme clusters) of UTF-8 `texte`, in order, as
// views into it: "e" with a combining accent, a flag, a family emoji, CR LF are one each;
// ill-formed bytes are characters of their own. Thread-safe. Throws std::runtime_error only
// when ICU itself cannot run.
std::vector<std::string_view> graphemes(std::string_view texte);

} // namespace causoir
