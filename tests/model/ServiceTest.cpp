/*
 * Checks Service as a small value type: it is found by exact name or by id prefix, sorted by a
 * list of names, and usable as a hash key. An unknown name gives nullopt, whereas an unknown
 * prefix falls back to google.
 */
#include "model/Service.hpp"

#include <gtest/gtest.h>
#include <string>
#include <unordered_set>
#include <vector>

namespace causoir {
namespace {

TEST(Service, DepuisNomEstExact) {
    EXPECT_EQ(Service::depuisNom("google"), Service(Service::google));
    EXPECT_EQ(Service::depuisNom("linkedin"), Service(Service::linkedin));
    // Names are matched as they stand, with no case folding or trimming.
    for (const std::string_view nom : {"Google", "", "Signal", "SIGNAL", " x", "x:", "nope"})
        EXPECT_EQ(Service::depuisNom(nom), std::nullopt) << nom;
    for (const Service service : Service::tous())
        EXPECT_EQ(Service::depuisNom(service.nom()), service);
}

TEST(Service, PourIdSuitLePrefixe) {
    // A prefix is the lower-case letter with its colon, so "m" alone and "M:42" belong to google,
    // while "s:" counts even with nothing after it.
    const std::vector<std::pair<std::string_view, Service>> cas{
        {"m:42", Service::messenger}, {"s:", Service::signal},   {"l:9", Service::linkedin},
        {"x:1", Service::x},          {"42", Service::google},   {"", Service::google},
        {"q:7", Service::google},     {"M:42", Service::google}, {"m", Service::google},
    };
    for (const auto& [id, attendu] : cas)
        EXPECT_EQ(Service::pourId(id), attendu) << id;
}

TEST(Service, TitresEtPrefixes) {
    EXPECT_EQ(Service(Service::google).titre(), "Google Messages");
    EXPECT_EQ(Service(Service::google).prefixe(), "");
    EXPECT_EQ(Service(Service::whatsapp).titre(), "WhatsApp");
    EXPECT_EQ(Service(Service::linkedin).titre(), "LinkedIn");
    EXPECT_EQ(Service(Service::telegram).prefixe(), "t:");
}

TEST(Service, Ordonnes) {
    using S = Service;
    struct Cas {
        std::vector<std::string> ordre;
        std::vector<Service> presents;
        std::vector<Service> attendu;
    };
    // Services named in ordre come first, then the remaining ones in their given order. In the
    // first case signal is listed twice but appears once, "nope" is skipped, and x, which is not
    // listed, goes last. Names of services that are not in presents add nothing.
    const std::vector<Cas> cas{
        {{"signal", "nope", "signal", "google"},
         {S::google, S::signal, S::x},
         {S::signal, S::google, S::x}},
        {{}, {S::x, S::google, S::reddit}, {S::x, S::google, S::reddit}},
        {{"signal", "google"}, {}, {}},
        {{"discord", "Telegram", "telegram"}, {S::telegram, S::bluesky}, {S::telegram, S::bluesky}},
    };
    for (const auto& [ordre, presents, attendu] : cas)
        EXPECT_EQ(Service::ordonnes(ordre, presents), attendu);
}

TEST(Service, LeNomSertDIdentite) {
    std::unordered_set<Service> services(Service::tous().begin(), Service::tous().end());
    // The set merges equal values, so this counts distinct services and must change whenever tous
    // gains or loses one.
    EXPECT_EQ(services.size(), 11u);
    EXPECT_TRUE(services.contains(Service::x));
    EXPECT_NE(Service(Service::x), Service(Service::signal));
}

} // namespace
} // namespace causoir
