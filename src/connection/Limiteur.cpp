#include "connection/Limiteur.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace causoir {

struct Limiteur::Attente {
    explicit Attente(boost::asio::any_io_executor executeur)
        : reveil(std::move(executeur), boost::asio::steady_timer::time_point::max()) {}
    boost::asio::steady_timer reveil; // cancelled when the slot passes to this waiter
    bool servie = false;
};

Limiteur::Limiteur(boost::asio::any_io_executor executeur, int places)
    : executeur_(std::move(executeur))
    , libres_(places) {}

Limiteur::~Limiteur() = default;

boost::asio::awaitable<void> Limiteur::prendre() {
    if (libres_ > 0) {
        --libres_;
        co_return;
    }
    auto attente = std::make_shared<Attente>(executeur_);
    file_.push_back(attente);
    // The slot is handed over before the waiter resumes, so none is lost or given twice.
    while (!attente->servie)
        co_await attente->reveil.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
}

void Limiteur::rendre() {
    if (file_.empty()) {
        ++libres_;
        return;
    }
    auto suivante = std::move(file_.front());
    file_.pop_front();
    suivante->servie = true;
    suivante->reveil.cancel();
}

} // namespace causoir
