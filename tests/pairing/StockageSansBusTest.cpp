#include "support/TrousseauAttendu.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace causoir {
namespace {

const ConfigServeur config{"serveur.local", "empreinte", "jeton", "nom"};

// A private runtime directory, so no session bus can be found by its usual path there.
class StockageSansBus : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/causoir-sans-bus.XXXXXX";
        ASSERT_NE(mkdtemp(modele), nullptr);
        dossier_ = modele;
        setenv("XDG_RUNTIME_DIR", dossier_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }

    std::filesystem::path dossier_;
};

TEST_F(StockageSansBus, sans_bus_de_session_rien_ne_se_lit_ni_ne_s_ecrit) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("DISPLAY");
    TrousseauAttendu stockage("org.causoir.client.ios.serveur.test.sans-bus");
    EXPECT_EQ(stockage.charger(), std::nullopt);
    EXPECT_FALSE(stockage.enregistrer(config));
    stockage.effacer();
}

// A bus that accepts the connection and never says a word: only the delay ends the wait.
TEST_F(StockageSansBus, bus_muet_borne_par_le_delai) {
    const auto chemin = dossier_ / "bus-muet";
    const int prise = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(prise, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    chemin.native().copy(adresse.sun_path, sizeof adresse.sun_path - 1);
    ASSERT_EQ(bind(prise, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(listen(prise, 8), 0); // connections wait in the backlog, never accepted
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + chemin.native()).c_str(), 1);

    TrousseauAttendu stockage("org.causoir.client.ios.serveur.test.bus-muet",
                              std::chrono::milliseconds(300));
    EXPECT_EQ(stockage.charger(), std::nullopt);
    EXPECT_FALSE(stockage.enregistrer(config));
    stockage.effacer();
    close(prise);
}

} // namespace
} // namespace causoir
