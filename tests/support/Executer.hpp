#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <optional>

namespace causoir {

// Runs a coroutine to its end on a fresh single-threaded io_context and gives its result.
template <class Fabrique> auto executer(Fabrique fabrique) {
    boost::asio::io_context io;
    using Valeur = typename decltype(fabrique())::value_type;
    std::optional<Valeur> resultat;
    auto enveloppe = [&]() -> boost::asio::awaitable<void> {
        resultat.emplace(co_await fabrique());
    };
    std::exception_ptr exception;
    boost::asio::co_spawn(io, enveloppe(), [&](std::exception_ptr e) { exception = e; });
    io.run();
    if (exception)
        std::rethrow_exception(exception);
    return std::move(*resultat);
}

} // namespace causoir
