/*
 * Computes SHA-256 through OpenSSL's EVP interface: the constructor starts the digest, ajouter
 * feeds it and terminer closes it, with exiger turning a failed step into an exception.
 */
#include "link/Sha256.hpp"

#include <openssl/evp.h>
#include <stdexcept>

namespace causoir {

namespace {

void exiger(bool reussi) {
    if (!reussi)
        throw std::runtime_error("SHA-256 indisponible");
}

} // namespace

struct Sha256::Contexte {
    struct Liberer {
        void operator()(EVP_MD_CTX* contexte) const { EVP_MD_CTX_free(contexte); }
    };
    // Null when the allocation fails, which the constructor tests before using it.
    std::unique_ptr<EVP_MD_CTX, Liberer> evp{EVP_MD_CTX_new()};
};

Sha256::Sha256()
    : contexte_(std::make_unique<Contexte>()) {
    exiger(contexte_->evp && EVP_DigestInit_ex(contexte_->evp.get(), EVP_sha256(), nullptr) == 1);
}

// Defined here, where Contexte is complete, as unique_ptr needs the full type to delete it.
Sha256::~Sha256() = default;

Sha256& Sha256::ajouter(std::string_view octets) {
    exiger(EVP_DigestUpdate(contexte_->evp.get(), octets.data(), octets.size()) == 1);
    return *this;
}

Condensat Sha256::terminer() {
    Condensat condensat{};
    unsigned int taille = 0;
    exiger(EVP_DigestFinal_ex(contexte_->evp.get(), condensat.data(), &taille) == 1 &&
           taille == condensat.size());
    return condensat;
}

Condensat sha256(std::string_view octets) {
    return Sha256().ajouter(octets).terminer();
}

} // namespace causoir
