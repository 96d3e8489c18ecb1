/*
 * Feeds a file to SHA-256 in blocks; a failed open or read, or a runtime_error while hashing,
 * gives none.
 */
#include "connection/HachageFichier.hpp"

#include "link/Empreinte.hpp"
#include "link/Sha256.hpp"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace causoir {

namespace {

constexpr std::size_t tailleBloc = 256 * 1024;

} // namespace

std::optional<std::string> sha256Fichier(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    if (!flux)
        return std::nullopt;
    try {
        Sha256 condense;
        std::vector<char> bloc(tailleBloc);
        while (flux) {
            flux.read(bloc.data(), std::streamsize(bloc.size()));
            // The last read is usually short, so gcount sets the length: 600 KiB is hashed as 256,
            // 256 and 88.
            condense.ajouter({bloc.data(), static_cast<std::size_t>(flux.gcount())});
        }
        // The loop also stops on a read error; only the end of file means everything was hashed.
        if (!flux.eof())
            return std::nullopt;
        return enHexadecimal(condense.terminer());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

} // namespace causoir
