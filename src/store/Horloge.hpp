#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace causoir {

// The current time in milliseconds since the Unix epoch; tests hand the store one of their own.
using Horloge = std::function<std::int64_t()>;

// The system clock, in milliseconds since the epoch, cut to an integer.
inline std::int64_t horlogeSysteme() {
    const auto depuisEpoque = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(depuisEpoque).count();
}

} // namespace causoir
