#pragma once

#include <filesystem>
#include <string_view>

namespace causoir {

// This server's media cache directory: base + "distant/" + the address with every character
// other than a Unicode letter or digit, "." or "-" replaced by "_". A name made only of dots
// (or empty) is replaced too, so that it can never name "distant/" itself or its parent.
std::filesystem::path repertoireCache(const std::filesystem::path& base, std::string_view adresse);

// The cached file of a server path inside the cache directory: the first 16 bytes of the
// SHA-256 of the path in hexadecimal, and the extension of its last component if any.
std::filesystem::path cheminCache(const std::filesystem::path& repertoire, std::string_view chemin);

} // namespace causoir
