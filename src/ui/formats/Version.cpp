/*
 * Assembles the version text, the overload without arguments passing the compiled-in values: "1.2"
 * and "" give "1.2 alpha (?)".
 */
#include "Version.hpp"

namespace causoir {

std::string texteVersion(std::string_view courte, std::string_view build) {
    const auto ou = [](std::string_view partie) { return partie.empty() ? "?" : partie; };
    return std::string(ou(courte)) + " alpha (" + std::string(ou(build)) + ")";
}

std::string texteVersion() {
    return texteVersion(CAUSOIR_VERSION_COURTE, CAUSOIR_NUMERO_BUILD);
}

} // namespace causoir
