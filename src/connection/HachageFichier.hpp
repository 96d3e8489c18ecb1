#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace causoir {

// SHA-256 of a whole file in lowercase hexadecimal (64 characters), read in blocks so memory
// does not grow with the file; none when the file cannot be read. Thread-safe.
std::optional<std::string> sha256Fichier(const std::filesystem::path& fichier);

} // namespace causoir
