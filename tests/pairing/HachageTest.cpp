/*
 * Compares sha256 and hmacSha256 with known digests through enHexadecimal, so a change in the
 * bytes or in their lower-case spelling shows.
 */
#include "pairing/Hachage.hpp"

#include "link/Empreinte.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(Hachage, vecteurs_connus) {
    EXPECT_EQ(enHexadecimal(sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // RFC 4231, test case 2.
    EXPECT_EQ(enHexadecimal(hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

} // namespace
} // namespace causoir
