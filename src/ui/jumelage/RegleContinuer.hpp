#pragma once

#include <string>
#include <string_view>

namespace causoir {

// Whether the pairing form may go on: the address is not empty once spaces and tabs (not line
// breaks) are removed from both ends, and the code holds exactly six user-perceived characters
// that are numbers, of any script ("123 456" and Arabic-Indic digits qualify; whether the core
// accepts them is its own business). Pure and thread-safe; any bytes are accepted.
bool peutContinuer(std::string_view adresse, std::string_view code);

// Whether the code holds exactly six numbers, the code's part of the rule above.
bool codeComplet(std::string_view code);

// The code as the field shows it: its numbers only, in two groups, the first three then a
// space and the rest ("123456" and "12-34-56" give "123 456", "12" gives "12"). The space
// follows the third number only once a fourth comes, so a prefix of what is typed gives a
// prefix of the result: the caret keeps its place by grouping the text before it.
std::string grouperCode(std::string_view code);

} // namespace causoir
