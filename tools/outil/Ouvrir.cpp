// causoir-outil ouvrir ADRESSE [--empreinte HEX]: opens one link and shows what it saw.
#include "Commande.hpp"
#include "link/Lien.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <iostream>

namespace causoir::outil {

int ouvrir(Arguments arguments) {
    if (arguments.empty())
        return 2;
    const std::string adresse(arguments[0]);
    std::optional<std::string> empreinte;
    // The extra index step consumes the value after its option. When the option is repeated, the
    // last value wins.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != "--empreinte" || i + 1 >= arguments.size())
            return 2;
        empreinte = std::string(arguments[++i]);
    }

    boost::asio::io_context io;
    // Stays 1 when the link fails to open, since the coroutine then returns before setting it.
    int statut = 1;
    // The coroutine uses the locals by reference; they last long enough because io.run() blocks
    // below until its work is done. An exception rethrown by the completion handler comes out of
    // that run().
    boost::asio::co_spawn(
        io,
        [&]() -> boost::asio::awaitable<void> {
            auto lien = co_await Lien::ouvrir(adresse, empreinte);
            if (!lien) {
                std::cerr << lien.erreur().texte << "\n";
                co_return;
            }
            std::cout << "empreinte: " << (*lien)->empreinte() << "\n"
                      << "nonce: " << (*lien)->nonce() << "\n";
            (*lien)->annuler();
            statut = 0;
        },
        [](std::exception_ptr erreur) {
            if (erreur)
                std::rethrow_exception(erreur);
        });
    io.run();
    return statut;
}

} // namespace causoir::outil
