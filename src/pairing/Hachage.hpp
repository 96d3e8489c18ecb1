#pragma once

#include <array>
#include <string_view>

namespace causoir {

// A SHA-256 digest or an HMAC-SHA256 value.
using Condensat = std::array<unsigned char, 32>;

// SHA-256 of the bytes of `texte`. Thread-safe. Throws std::runtime_error only when the
// cryptographic library itself cannot run (never for any input).
Condensat sha256(std::string_view texte);

// HMAC-SHA256 of `message` keyed with `cle`. Thread-safe; throws as sha256 does.
Condensat hmacSha256(std::string_view cle, std::string_view message);

} // namespace causoir
