#pragma once

#include <string>

namespace causoir {

/// One reaction to a message; a plain value compared field by field.
struct Reaction {
    std::string emoji{};
    bool fromMe = false;

    bool operator==(const Reaction&) const = default;
};

} // namespace causoir
