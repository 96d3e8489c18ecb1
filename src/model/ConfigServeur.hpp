#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace causoir {

// All the client needs to reach its paired server again. A plain value.
struct ConfigServeur {
    std::string adresse;   // as typed, trimmed
    std::string empreinte; // SHA-256 of the server's certificate, lowercase hexadecimal
    std::string jeton;     // access token issued at pairing; a secret: never print or log it
    std::string nom;       // the name under which the server registered this device

    bool operator==(const ConfigServeur&) const = default;
};

// The stored form: one compact UTF-8 JSON object with exactly the four members, each a text.
std::string versStocke(const ConfigServeur& config);

// Reads the stored form back. Needs all four members as JSON texts and ignores any others;
// anything else (not JSON, not an object, a member missing or of another type) gives none.
std::optional<ConfigServeur> depuisStocke(std::string_view stocke);

} // namespace causoir
