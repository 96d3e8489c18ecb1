#pragma once

#include <cstdint>
#include <string>

namespace causoir {

/// One conversation as listed; a plain value compared field by field.
struct Conv {
    std::string id{};
    std::string name{};
    std::string preview{};
    bool fromMe = false;
    std::int64_t time = 0;
    bool unread = false;
    bool group = false;
    std::string color{};
    bool readOnly = false;
    bool archived = false;
    bool large = false;
    std::int64_t mentions = 0;

    bool operator==(const Conv&) const = default;
};

} // namespace causoir
