#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace causoir {

// A SHA-256 digest, or an HMAC-SHA256 value.
using Condensat = std::array<unsigned char, 32>;

// The one SHA-256 of the project, fed in pieces and then finished once. Its operations throw
// std::runtime_error only when the cryptographic library itself cannot run (never for any
// input): a failed digest must never look like a value.
// Thread safety: distinct objects may be used on distinct threads.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    Sha256& ajouter(std::string_view octets);
    // The digest of everything added; the object is spent.
    Condensat terminer();

private:
    struct Contexte;
    std::unique_ptr<Contexte> contexte_;
};

// SHA-256 of the bytes of `octets`. Thread-safe; throws as Sha256 does.
Condensat sha256(std::string_view octets);

} // namespace causoir
