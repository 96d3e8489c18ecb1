#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <deque>
#include <memory>

namespace causoir {

// Lets at most a fixed number of transfers run at once; the others wait, served strictly in
// the order they came. A slot taken must be given back exactly once, whatever happens.
//
// Thread safety: every member runs on the connection's thread, so its operations run one at
// a time.
class Limiteur {
public:
    Limiteur(boost::asio::any_io_executor executeur, int places);
    ~Limiteur();

    // Returns once the caller holds a slot. Not cancellable: a waiter leaves only when served.
    boost::asio::awaitable<void> prendre();

    // Gives a slot back: to the first waiter if any, else to the free ones.
    void rendre();

    int libres() const { return libres_; }

private:
    struct Attente;

    boost::asio::any_io_executor executeur_;
    int libres_;
    std::deque<std::shared_ptr<Attente>> file_;
};

} // namespace causoir
