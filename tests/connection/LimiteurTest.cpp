/*
 * Checks that a limiter of three slots serves waiting coroutines in order of arrival. The
 * coroutines never give their slot back; the test does it for them, one step at a time.
 */
#include "connection/Limiteur.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

namespace causoir {
namespace {

namespace asio = boost::asio;

TEST(LimiteurTest, TroisPlacesPuisPremierArrivePremierServi) {
    asio::io_context io;
    Limiteur limiteur(io.get_executor(), 3);
    std::vector<int> servis;
    auto demandeur = [&](int numero) -> asio::awaitable<void> {
        co_await limiteur.prendre();
        servis.push_back(numero);
    };
    for (int numero = 1; numero <= 6; ++numero)
        asio::co_spawn(io, demandeur(numero), asio::detached);
    // poll runs what is ready and returns, leaving 4, 5 and 6 suspended in prendre.
    io.poll();
    EXPECT_EQ(servis, (std::vector{1, 2, 3}));
    EXPECT_EQ(limiteur.libres(), 0);

    // Each slot given back goes to the longest waiter and to no one else.
    limiteur.rendre();
    // Without restart, a context that ran out of work would make poll return at once.
    io.restart();
    io.poll();
    EXPECT_EQ(servis, (std::vector{1, 2, 3, 4}));
    limiteur.rendre();
    limiteur.rendre();
    io.restart();
    io.poll();
    EXPECT_EQ(servis, (std::vector{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(limiteur.libres(), 0);

    // Six slots taken, three returned above: these three make the limiter full again.
    for (int i = 0; i < 3; ++i)
        limiteur.rendre();
    EXPECT_EQ(limiteur.libres(), 3);
}

} // namespace
} // namespace causoir
