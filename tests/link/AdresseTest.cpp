/*
 * Checks analyserAdresse with tables of typed addresses, each paired with the host and port it
 * must give or the exact error it must return. Error texts depend on the app-wide language, so the
 * tests that compare them set it first with LangueTemporaire.
 */
#include "link/Adresse.hpp"

#include "localization/LangueTemporaire.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(Adresse, FormesAcceptees) {
    // Outer blanks, Unicode ones included, are trimmed. A single colon introduces a port, while
    // two or more without brackets make the whole text the host, so "a:b:c" keeps port 47800. Text
    // after "]" that does not begin with a colon is ignored, and an empty host is accepted.
    const std::vector<std::tuple<std::string, std::string, std::uint16_t>> cas{
        {" \n serveur.local\t\r\n", "serveur.local", 47800},
        {"\u00A0serveur\u2003", "serveur", 47800},
        {"hote:443", "hote", 443},
        {"hote:+443", "hote", 443},
        {"hote:65535", "hote", 65535},
        {"fe80::1", "fe80::1", 47800},
        {"a:b:c", "a:b:c", 47800},
        {"[::1]", "::1", 47800},
        {"[::1]:443", "::1", 443},
        {"[::1]x", "::1", 47800},
        {":443", "", 443},
        {"[]", "", 47800},
    };
    for (const auto& [texte, hote, port] : cas) {
        const auto adresse = analyserAdresse(texte);
        ASSERT_TRUE(adresse) << texte << " : " << adresse.erreur().texte;
        EXPECT_EQ(*adresse, (Adresse{hote, port})) << texte;
    }
}

TEST(Adresse, FormesRefusees) {
    LangueTemporaire francais("fr");
    // The message quotes the port exactly as typed, as the double space for "hote: 80" shows, but
    // quotes an address after trimming. 65536 is one past the 16-bit range.
    const std::vector<std::pair<std::string, std::string>> cas{
        {"", "adresse vide"},
        {" \n\t", "adresse vide"},
        {"hote:", "port invalide : "},
        {"hote:0", "port invalide : 0"},
        {"hote:65536", "port invalide : 65536"},
        {"hote:99999999999999999999", "port invalide : 99999999999999999999"},
        {"hote:80a", "port invalide : 80a"},
        {"hote: 80", "port invalide :  80"},
        {"hote:-80", "port invalide : -80"},
        {"hote:++80", "port invalide : ++80"},
        {"[::1]:", "port invalide : "},
        {"[::1", "adresse invalide : [::1"},
        {"  [::1  ", "adresse invalide : [::1"},
    };
    for (const auto& [texte, attendu] : cas) {
        const auto adresse = analyserAdresse(texte);
        ASSERT_FALSE(adresse) << texte;
        EXPECT_EQ(adresse.erreur(), ErreurLien{attendu}) << texte;
    }
}

TEST(Adresse, ErreursTraduites) {
    LangueTemporaire anglais("en");
    EXPECT_EQ(analyserAdresse("").erreur().texte, "empty address");
    EXPECT_EQ(analyserAdresse("h:0").erreur().texte, "invalid port : 0");
    EXPECT_EQ(analyserAdresse("[x").erreur().texte, "invalid address : [x");
}

} // namespace
} // namespace causoir
