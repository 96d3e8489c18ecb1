#pragma once

#include <cstdint>
#include <string>

namespace causoir {

/// One attachment of a message; a plain value compared field by field.
struct Piece {
    std::string mediaId{};
    std::string key{};
    std::string mime{};
    std::string name{};
    std::int64_t w = 0;
    std::int64_t h = 0;

    bool operator==(const Piece&) const = default;
};

} // namespace causoir
