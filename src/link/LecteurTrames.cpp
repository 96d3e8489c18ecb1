#include "link/LecteurTrames.hpp"

#include "link/Utf8.hpp"

#include <algorithm>
#include <cstring>

namespace causoir {

namespace {

constexpr std::size_t capaciteMinimale = 512 * 1024;

} // namespace

void LecteurTrames::compacter(std::size_t place) {
    const std::size_t restant = fin_ - debut_;
    const std::size_t besoin = restant + place;
    // Give memory back after a large frame instead of keeping its size for the link's life.
    const bool tropGrand = capacite_ > 4 * std::max(besoin, capaciteMinimale);
    if (besoin > capacite_ || tropGrand) {
        const std::size_t nouvelle =
            std::max({besoin, capaciteMinimale, tropGrand ? std::size_t{0} : 2 * capacite_});
        auto neuf = std::make_unique_for_overwrite<char[]>(nouvelle);
        if (restant > 0)
            std::memcpy(neuf.get(), octets_.get() + debut_, restant);
        octets_ = std::move(neuf);
        capacite_ = nouvelle;
    } else if (debut_ > 0 && restant > 0) {
        std::memmove(octets_.get(), octets_.get() + debut_, restant);
    }
    cherche_ -= debut_;
    fin_ = restant;
    debut_ = 0;
}

std::span<char> LecteurTrames::zoneLibre(std::size_t n) {
    if (debut_ > 0 || fin_ + n > capacite_)
        compacter(n);
    return {octets_.get() + fin_, n};
}

void LecteurTrames::ajoute(std::size_t n) {
    fin_ += n;
}

void LecteurTrames::ajouter(std::string_view octets) {
    auto zone = zoneLibre(octets.size());
    std::memcpy(zone.data(), octets.data(), octets.size());
    ajoute(octets.size());
}

std::optional<std::string> LecteurTrames::trameSuivante() {
    const char* base = octets_.get();
    const void* saut =
        cherche_ < fin_ ? std::memchr(base + cherche_, '\n', fin_ - cherche_) : nullptr;
    if (saut == nullptr) {
        cherche_ = fin_;
        return std::nullopt;
    }
    const auto position = static_cast<std::size_t>(static_cast<const char*>(saut) - base);
    const std::string_view corps(base + debut_, position - debut_);
    debut_ = position + 1;
    cherche_ = debut_;
    if (estUtf8Valide(corps))
        return std::string(corps);
    return reparerUtf8(corps);
}

} // namespace causoir
