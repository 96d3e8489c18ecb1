/*
 * Derives where media are cached from strings alone, without touching the disk. The address stays
 * readable, reduced to characters that cannot form a separator; the path is hashed, so its slashes
 * and dots never reach the file system. The same address and path therefore give the same file
 * again.
 */
#include "connection/CheminsCache.hpp"

#include "link/Empreinte.hpp"
#include "link/Sha256.hpp"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace causoir {

namespace {

// 16 bytes make 32 hexadecimal digits, so a cached name has at most 32 + 1 + 8 = 41 characters.
constexpr std::size_t octetsNom = 16;        // digest bytes kept in a cached file's name
constexpr std::size_t longueurExtension = 8; // characters kept of an extension

bool estAsciiAlphanumerique(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Trailing slashes are ignored: "/a/b//" gives "b", while "/" gives an empty component.
std::string_view dernierComposant(std::string_view chemin) {
    while (!chemin.empty() && chemin.back() == '/')
        chemin.remove_suffix(1);
    const auto barre = chemin.rfind('/');
    return barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
}

std::string extension(std::string_view chemin) {
    const auto composant = dernierComposant(chemin);
    const auto point = composant.rfind('.');
    if (point == std::string_view::npos)
        return {};
    std::string garde;
    // Other characters are dropped rather than ending the extension: "x.jp-g" gives "jpg", and
    // "x." gives none.
    for (char c : composant.substr(point + 1))
        if (estAsciiAlphanumerique(c) && garde.size() < longueurExtension)
            garde.push_back(c);
    return garde;
}

} // namespace

std::filesystem::path repertoireCache(const std::filesystem::path& base, std::string_view adresse) {
    std::string nom;
    const auto* octets = reinterpret_cast<const std::uint8_t*>(adresse.data());
    const auto longueur = static_cast<std::int32_t>(adresse.size());
    for (std::int32_t i = 0; i < longueur;) {
        const std::int32_t debut = i;
        UChar32 point = 0;
        // U8_NEXT moves i past a whole character and makes point negative on malformed UTF-8, so a
        // multibyte character costs one "_" at most. "[::1]:8443" becomes "___1__8443".
        U8_NEXT(octets, i, longueur, point);
        if (point >= 0 && (u_isalnum(point) || point == '.' || point == '-'))
            nom.append(adresse.substr(std::size_t(debut), std::size_t(i - debut)));
        else
            nom.push_back('_');
    }
    // "", "." and ".." would name the cache root or its parent, shared by every server.
    if (std::all_of(nom.begin(), nom.end(), [](char c) { return c == '.'; }))
        nom = std::string(std::max<std::size_t>(nom.size(), 1), '_');
    return base / "distant" / nom;
}

std::filesystem::path cheminCache(const std::filesystem::path& repertoire,
                                  std::string_view chemin) {
    const auto condensat = sha256(chemin);
    std::string nom = enHexadecimal({condensat.data(), octetsNom});
    if (auto ext = extension(chemin); !ext.empty())
        nom += "." + ext;
    return repertoire / nom;
}

} // namespace causoir
