// causoir-outil jumeler ADRESSE CODE [--nom NOM] [--oui]: pairs this machine with a server and
// keeps the result in the secret store. Neither the code typed nor the token is ever printed.
#include "Commande.hpp"
#include "TrousseauAttendu.hpp"
#include "link/TexteUnicode.hpp"
#include "localization/Traduction.hpp"
#include "pairing/PhasesJumelage.hpp"

#include <QString>
#include <QSysInfo>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <iostream>

namespace causoir::outil {

namespace {

using boost::asio::awaitable;

struct Demande {
    std::string adresse;
    std::string code;
    std::string nom;
    bool confirmee = false; // --oui: the user compared the codes beforehand
};

std::optional<Demande> lireDemande(Arguments arguments) {
    if (arguments.size() < 2)
        return std::nullopt;
    Demande demande{std::string(arguments[0]), std::string(arguments[1]),
                    QSysInfo::machineHostName().toStdString()};
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == "--oui")
            demande.confirmee = true;
        else if (arguments[i] == "--nom" && i + 1 < arguments.size())
            demande.nom = std::string(arguments[++i]);
        else
            return std::nullopt;
    }
    return demande;
}

// Asks on the terminal whether the server shows the same code; anything but a yes is a no. The
// question has a line of its own so that piped answers leave the output line by line.
bool confirmer(const std::string& adresse) {
    std::cout << traduire("Le serveur") << " " << adresse << " "
              << traduire("affiche-t-il ce code de vérification ?") << " [o/n]" << std::endl;
    std::string reponse;
    if (!std::getline(std::cin, reponse))
        return false;
    std::string mot(sansEspacesAutour(reponse));
    for (char& c : mot)
        c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return mot == "o" || mot == "oui" || mot == "y" || mot == "yes";
}

int echec(const std::string& texte) {
    std::cerr << texte << "\n";
    return 1;
}

awaitable<int> mener(Demande demande) {
    const auto verification = co_await Jumelage::preparer(demande.adresse, demande.code);
    if (!verification)
        co_return echec(verification.erreur().texte);
    std::cout << "code de vérification: " << Jumelage::codeAffiche(verification->codeVerification)
              << std::endl;
    if (!demande.confirmee && !confirmer(verification->adresse))
        co_return echec(traduire("Jumelage annulé : les codes ne correspondaient pas."));

    const auto config = co_await Jumelage::jumeler(*verification, demande.nom);
    if (!config)
        co_return echec(config.erreur().texte);
    if (!stockerConfig(*config))
        co_return echec("le trousseau n'a pas enregistré la configuration");
    std::cout << "jumelé sous le nom: " << config->nom << "\n";
    co_return 0;
}

} // namespace

int jumeler(Arguments arguments) {
    auto demande = lireDemande(arguments);
    if (!demande)
        return 2;
    boost::asio::io_context io;
    int statut = 1;
    boost::asio::co_spawn(io, mener(std::move(*demande)), [&](std::exception_ptr erreur, int s) {
        if (erreur)
            std::rethrow_exception(erreur);
        statut = s;
    });
    io.run();
    return statut;
}

} // namespace causoir::outil
