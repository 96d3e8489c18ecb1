// causoir-serveur-test: the test server on loopback, for the demo and manual trials. It shows
// its pairing code and the verification code a client must show, as a real server does.
#include "ServeurTest.hpp"
#include "pairing/Jumelage.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

// Returns the exit status, so main can report a bad command line in a single statement.
int usage() {
    std::cerr << "usage: causoir-serveur-test [--port N] [--etat DIR] [--code NNNNNN] "
                 "[--ping SECONDES]\n";
    return 2;
}

// Splits a code after its third digit for reading: "123456" becomes "123 456". The code must have
// at least three characters, or substr throws.
std::string groupe(const std::string& code) {
    return code.substr(0, 3) + " " + code.substr(3);
}

} // namespace

int main(int argc, char** argv) {
    causoir::essai::ServeurTest::Options options;
    std::optional<std::string> code;
    causoir::essai::Comportement comportement;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Each option takes a value, so this one check covers every argv[++i] below. A final
        // "--port" with nothing after it shows the usage.
        if (i + 1 >= argc)
            return usage();
        if (option == "--port") {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (option == "--etat") {
            options.etat = argv[++i];
        } else if (option == "--ping") {
            const int secondes = std::atoi(argv[++i]);
            // atoi gives 0 for text that is not a number, so "abc" is refused along with zero and
            // negative periods.
            if (secondes <= 0)
                return usage();
            comportement.periodePing = std::chrono::seconds(secondes);
        } else if (option == "--code") {
            auto normalise = causoir::Jumelage::normaliserCode(argv[++i]);
            if (!normalise)
                return usage();
            code = *normalise;
        } else {
            return usage();
        }
    }

    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGINT);
    sigaddset(&signaux, SIGTERM);
    // Must come before the server is built, because its thread inherits this mask. Otherwise a
    // signal could be delivered to that thread and kill the process instead of waiting for
    // sigwait.
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);

    causoir::essai::ServeurTest serveur(options);
    serveur.definirComportement(comportement);
    // Set before the code is read back below, so the pairing and verification codes shown match
    // the one requested.
    if (code)
        serveur.etat().definirCodeJumelage(*code);
    const auto jumelage = serveur.etat().codeJumelage();
    std::cout << "adresse: " << serveur.adresse() << "\n"
              << "empreinte: " << serveur.empreinte() << "\n"
              << "code de jumelage: " << groupe(jumelage) << "\n"
              << "code de vérification: "
              << groupe(causoir::Jumelage::codeDeVerification(jumelage, serveur.empreinte()))
              << std::endl;

    int signal = 0;
    // The main thread sleeps here while the server's own thread works. Returning afterwards runs
    // the server's destructor, which stops that thread.
    sigwait(&signaux, &signal);
    return 0;
}
