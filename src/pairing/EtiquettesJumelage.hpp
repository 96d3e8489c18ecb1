#pragma once

#include <string_view>

// The fixed labels that separate the three uses of the pairing code. The client and the test
// server both include this header, so the two sides cannot drift apart.
namespace causoir::Jumelage {

inline constexpr std::string_view etiquetteVerification = "causoir-verification-1|";
inline constexpr std::string_view etiquetteClient = "causoir-client-1|";
inline constexpr std::string_view etiquetteServeur = "causoir-serveur-1|";

static_assert(etiquetteVerification.size() == 23 && etiquetteVerification.back() == '|');
static_assert(etiquetteClient.size() == 17 && etiquetteClient.back() == '|');
static_assert(etiquetteServeur.size() == 18 && etiquetteServeur.back() == '|');

} // namespace causoir::Jumelage
