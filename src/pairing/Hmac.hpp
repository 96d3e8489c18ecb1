#pragma once

#include "link/Sha256.hpp"

#include <string_view>

namespace causoir {

// HMAC-SHA256 of `message` keyed with `cle`. Thread-safe. Throws std::runtime_error only when
// the cryptographic library itself cannot run (never for any input).
Condensat hmacSha256(std::string_view cle, std::string_view message);

} // namespace causoir
