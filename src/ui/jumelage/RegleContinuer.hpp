#pragma once

#include <string_view>

namespace causoir {

// Whether the pairing form may go on: the address is not empty once spaces and tabs (not line
// breaks) are removed from both ends, and the code holds exactly six user-perceived characters
// that are numbers, of any script ("123 456" and Arabic-Indic digits qualify; whether the core
// accepts them is its own business). Pure and thread-safe; any bytes are accepted.
bool peutContinuer(std::string_view adresse, std::string_view code);

} // namespace causoir
