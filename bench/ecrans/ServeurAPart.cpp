/*
 * Runs the test server in a child process and talks to it by lines over its standard input and
 * output. The child first prints its address, fingerprint and number of services, then answers
 * each "listes" with a count of avatars. Closing its input ends it.
 */
#include "ServeurAPart.hpp"

#include "EtatServeur.hpp"

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace causoir::bancs {

namespace {

// Generating and loading 10,000 conversations takes a while; only reached on failure.
constexpr int patienceMs = 60'000;
constexpr std::string_view nomAppareil = "Essai";

} // namespace

// etat_ is declared before jeton_, so the directory exists by now; the temporary EtatServeur is
// gone before the child opens the same state.
ServeurAPart::ServeurAPart(int conversations, int messagesFil)
    : jeton_(essai::EtatServeur(etat_.chemin()).enregistrerAppareil(std::string(nomAppareil))) {
    enfant_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant_.start(QCoreApplication::applicationFilePath(),
                  {QString::fromUtf8(optionServeur), QString::fromStdString(etat_.chemin()),
                   QString::number(conversations), QString::number(messagesFil)});
    // An empty line leaves services_ at 0, which chargerListe takes as a failure.
    std::istringstream(lire()) >> adresse_ >> empreinte_ >> services_;
}

ServeurAPart::~ServeurAPart() {
    enfant_.closeWriteChannel();
    if (!enfant_.waitForFinished(patienceMs))
        enfant_.kill();
}

ConfigServeur ServeurAPart::config() {
    return {adresse_, empreinte_, jeton_, std::string(nomAppareil)};
}

std::size_t ServeurAPart::diffuserListes() {
    enfant_.write("listes\n");
    std::size_t avatars = 0;
    std::istringstream(lire()) >> avatars;
    return avatars;
}

std::string ServeurAPart::lire() {
    // The patience starts again with each piece received.
    while (!enfant_.canReadLine())
        if (!enfant_.waitForReadyRead(patienceMs))
            return {};
    return enfant_.readLine().trimmed().toStdString();
}

int servirAPart(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const DonneesServies donnees(std::atoi(argv[3]), std::atoi(argv[4]));
    essai::ServeurTest serveur({.port = 0, .etat = argv[2], .exemple = donnees.exemple()});
    // std::endl also flushes: output to a pipe is buffered, and the parent would wait for a line
    // still held here.
    std::cout << serveur.adresse() << ' ' << serveur.empreinte() << ' '
              << serveur.donnees().services().size() << std::endl;
    for (std::string ligne; std::getline(std::cin, ligne);)
        if (ligne == "listes")
            std::cout << diffuserListes(serveur) << std::endl;
    return 0;
}

} // namespace causoir::bancs
