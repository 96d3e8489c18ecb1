// The address the user types. A parsed address has a port of 1 to 65535, and written back in
// its bracketed form it parses to the same address (hosts holding "]" excepted, which that form
// cannot carry); a refused one says why.
#include "Verifier.hpp"
#include "link/Adresse.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace causoir;
    const auto adresse = analyserAdresse({reinterpret_cast<const char*>(donnees), taille});
    if (!adresse) {
        verifier(!adresse.erreur().texte.empty());
        return 0;
    }
    verifier(adresse->port != 0);
    if (adresse->hote.find(']') == std::string::npos) {
        const auto ecrite = "[" + adresse->hote + "]:" + std::to_string(adresse->port);
        const auto relue = analyserAdresse(ecrite);
        verifier(relue && *relue == *adresse);
    }
    return 0;
}
