#pragma once

#include <string>
#include <string_view>

namespace causoir {

bool estUtf8Valide(std::string_view octets);

// The same answer one sequence at a time, where the processor has no vector path.
bool estUtf8ValideParSequence(std::string_view octets);

// How many bytes at the start are ASCII, read 32 at a time while it can.
std::size_t longueurAscii(std::string_view octets);

// The bytes as UTF-8 text, each maximal ill-formed subpart replaced by U+FFFD.
std::string reparerUtf8(std::string_view octets);

} // namespace causoir
