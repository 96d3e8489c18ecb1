#include "connection/HachageFichier.hpp"

#include "link/Empreinte.hpp"

#include <fstream>
#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace causoir {

namespace {

constexpr std::size_t tailleBloc = 256 * 1024;

struct LibererContexte {
    void operator()(EVP_MD_CTX* contexte) const { EVP_MD_CTX_free(contexte); }
};

} // namespace

std::optional<std::string> sha256Fichier(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    std::unique_ptr<EVP_MD_CTX, LibererContexte> contexte(EVP_MD_CTX_new());
    if (!flux || !contexte || EVP_DigestInit_ex(contexte.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    std::vector<char> bloc(tailleBloc);
    while (flux) {
        flux.read(bloc.data(), std::streamsize(bloc.size()));
        const auto lus = static_cast<std::size_t>(flux.gcount());
        if (lus > 0 && EVP_DigestUpdate(contexte.get(), bloc.data(), lus) != 1)
            return std::nullopt;
    }
    if (!flux.eof())
        return std::nullopt;
    unsigned char condensat[EVP_MAX_MD_SIZE];
    unsigned int taille = 0;
    if (EVP_DigestFinal_ex(contexte.get(), condensat, &taille) != 1)
        return std::nullopt;
    return enHexadecimal({condensat, taille});
}

} // namespace causoir
