#pragma once

#include <string>
#include <string_view>

namespace causoir {

// Up to two capital initials of a UTF-8 name: the first user-perceived character of each of
// its first two words that begin with a letter, words being split at Unicode white space.
// "léa roy" gives "LR", "42 Club" gives "C", an emoji alone gives "". Thread-safe; never
// fails (ill-formed bytes are not letters).
std::string initiales(std::string_view nom);

} // namespace causoir
