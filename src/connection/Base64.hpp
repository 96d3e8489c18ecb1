#pragma once

#include <string>
#include <string_view>

namespace causoir {

// Decodes standard Base64 (RFC 4648 alphabet, "=" padding to a multiple of four characters,
// no white space) into `sortie`, replacing its contents. False, with `sortie` unspecified, for
// any other text. Pure; reusing one `sortie` avoids an allocation per call.
bool decoderBase64(std::string_view texte, std::string& sortie);

} // namespace causoir
