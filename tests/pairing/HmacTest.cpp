/*
 * Compares hmacSha256 with a known digest, spelled in lower-case hexadecimal by enHexadecimal.
 */
#include "pairing/Hmac.hpp"

#include "link/Empreinte.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(Hmac, vecteurs_connus) {
    // RFC 4231, test case 2.
    EXPECT_EQ(enHexadecimal(hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

} // namespace
} // namespace causoir
