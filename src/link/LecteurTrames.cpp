#include "link/LecteurTrames.hpp"

#include "link/Utf8.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace causoir {

namespace {

constexpr std::size_t capaciteMinimale = 512 * 1024;
constexpr unsigned receptionsParBilan = 64; // receives between two looks at the capacity

} // namespace

LecteurTrames::~LecteurTrames() {
    std::free(octets_);
}

// realloc lets the system move large blocks without copying them.
void LecteurTrames::reallouer(std::size_t capacite) {
    void* neuf = std::realloc(octets_, capacite);
    if (neuf == nullptr)
        throw std::bad_alloc();
    octets_ = static_cast<char*>(neuf);
    capacite_ = capacite;
}

void LecteurTrames::compacter(std::size_t place) {
    const std::size_t restant = fin_ - debut_;
    if (debut_ > 0 && restant > 0)
        std::memmove(octets_, octets_ + debut_, restant);
    cherche_ -= debut_;
    ascii_ -= debut_;
    fin_ = restant;
    debut_ = 0;

    const std::size_t besoin = restant + place;
    pic_ = std::max(pic_, besoin);
    if (++receptions_ >= receptionsParBilan) {
        // Give back what a burst of large frames left, once it has not been needed for a while.
        const std::size_t utile = std::max(2 * pic_, capaciteMinimale);
        if (capacite_ > 2 * utile)
            reallouer(utile);
        receptions_ = 0;
        pic_ = besoin;
    }
    if (besoin > capacite_)
        reallouer(std::max({besoin, 2 * capacite_, capaciteMinimale}));
}

std::span<char> LecteurTrames::zoneLibre(std::size_t n) {
    compacter(n);
    return {octets_ + fin_, n};
}

void LecteurTrames::ajoute(std::size_t n) {
    fin_ += n;
}

void LecteurTrames::ajouter(std::string_view octets) {
    // A fresh reader has no buffer yet: memcpy must not be handed its null pointer.
    if (octets.empty())
        return;
    auto zone = zoneLibre(octets.size());
    std::memcpy(zone.data(), octets.data(), octets.size());
    ajoute(octets.size());
}

// The received bytes are checked for ASCII once, in long runs across frame boundaries and
// while they are still in cache; only frames that hold other bytes are validated in full.
std::optional<std::string_view> LecteurTrames::trameSuivante() {
    const void* saut =
        cherche_ < fin_ ? std::memchr(octets_ + cherche_, '\n', fin_ - cherche_) : nullptr;
    const std::size_t limite =
        saut ? static_cast<std::size_t>(static_cast<const char*>(saut) - octets_) : fin_;
    if (ascii_ < limite)
        ascii_ += longueurAscii({octets_ + ascii_, fin_ - ascii_});
    if (saut == nullptr) {
        cherche_ = fin_;
        return std::nullopt;
    }
    const std::string_view corps(octets_ + debut_, limite - debut_);
    const bool toutAscii = ascii_ >= limite;
    const std::string_view aVerifier(octets_ + ascii_, toutAscii ? 0 : limite - ascii_);
    debut_ = limite + 1;
    cherche_ = debut_;
    ascii_ = std::max(ascii_, debut_);
    if (toutAscii || estUtf8Valide(aVerifier))
        return corps;
    repare_ = reparerUtf8(corps);
    return repare_;
}

} // namespace causoir
