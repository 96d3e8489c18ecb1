/*
 * Checks the SHA-256 code against the standard's known digests, then checks that hashing in pieces
 * matches hashing at once.
 */
#include "link/Sha256.hpp"

#include "link/Empreinte.hpp"

#include <gtest/gtest.h>
#include <string>

namespace causoir {
namespace {

TEST(Sha256, vecteurs_connus) {
    EXPECT_EQ(enHexadecimal(sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(enHexadecimal(sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Fed in pieces, the same digest as at once.
    const std::string texte(1000, 'a');
    Sha256 morceaux;
    // Pieces of 7 bytes do not divide the 64-byte block, so some straddle two blocks; the last
    // holds only 6, since 1000 = 142 × 7 + 6.
    for (std::size_t debut = 0; debut < texte.size(); debut += 7)
        morceaux.ajouter(std::string_view(texte).substr(debut, 7));
    EXPECT_EQ(morceaux.terminer(), sha256(texte));
}

} // namespace
} // namespace causoir
