// causoir-serveur-test: the test server on loopback, for the demo and manual trials.
#include "ServeurTest.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: causoir-serveur-test [--port N] [--etat DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    causoir::essai::ServeurTest::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (option == "--port") {
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (option == "--etat") {
            options.etat = argv[++i];
        } else {
            return usage();
        }
    }

    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGINT);
    sigaddset(&signaux, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);

    causoir::essai::ServeurTest serveur(options);
    std::cout << "adresse: " << serveur.adresse() << "\n"
              << "empreinte: " << serveur.empreinte() << std::endl;

    int signal = 0;
    sigwait(&signaux, &signal);
    return 0;
}
