/*
 * Supplies the server that runs in the bench's own process, and what both kinds of server share:
 * the choice of data and the sending of whole lists. DonneesServies prepares a folder, a
 * ServeurTest serves it, and diffuserListes pushes its conversations to the clients.
 */
#include "ServeurBanc.hpp"

#include "ExempleGenere.hpp"
#include "model/LectureJson.hpp"
#include "ui/EcransConversations.hpp"

namespace causoir::bancs {

namespace {

class ServeurDansProcessus : public ServeurBanc {
public:
    ServeurDansProcessus(int conversations, int messagesFil)
        : donnees_(conversations, messagesFil)
        , serveur_({.port = 0, .etat = std::nullopt, .exemple = donnees_.exemple()}) {}

    ConfigServeur config() override { return ecrans::configPour(serveur_); }
    std::size_t nombreServices() override { return serveur_.donnees().services().size(); }
    // Qualified, since the member's own name hides the free function.
    std::size_t diffuserListes() override { return bancs::diffuserListes(serveur_); }

private:
    // Declared before the server: the data is written before the server starts and outlives it.
    DonneesServies donnees_;
    essai::ServeurTest serveur_;
};

} // namespace

// With zero conversations nothing is written, and exemple gives the shipped sample.
DonneesServies::DonneesServies(int conversations, int messagesFil)
    : generees_(conversations > 0) {
    if (generees_)
        ecrireExemple(dossier_.chemin(), conversations, messagesFil);
}

std::filesystem::path DonneesServies::exemple() const {
    return generees_ ? dossier_.chemin() : essai::ServeurTest::repertoireExemple;
}

std::unique_ptr<ServeurBanc> serveurDansProcessus(int conversations, int messagesFil) {
    return std::make_unique<ServeurDansProcessus>(conversations, messagesFil);
}

std::size_t diffuserListes(essai::ServeurTest& serveur) {
    std::size_t avatars = 0;
    for (const auto& svc : serveur.donnees().services())
        for (auto& ev : serveur.donnees().repondre(svc, {{"cmd", "conversations"}}).auDemandeur) {
            // The event is read before the next line moves it away.
            avatars += chaine(ev, "ev") == "avatar";
            serveur.diffuser({{"svc", svc}, {"ev", std::move(ev)}});
        }
    return avatars;
}

} // namespace causoir::bancs
