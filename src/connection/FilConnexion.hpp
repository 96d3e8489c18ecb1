#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <memory>
#include <thread>

namespace causoir {

// The connection's own I/O thread, running a single-threaded io_context until finir().
//
// Thread safety: executeur and finir may be called from any thread, finir once. When finir
// runs on the thread itself (the last owner let go inside a handler), the thread ends on its
// own right after that handler.
class FilConnexion : public std::enable_shared_from_this<FilConnexion> {
public:
    static std::shared_ptr<FilConnexion> lancer();

    boost::asio::any_io_executor executeur() { return io_.get_executor(); }

    // Stops the io_context; work still pending there is dropped, never run.
    void finir();

private:
    FilConnexion() = default;

    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> travail_{
        io_.get_executor()};
    std::thread fil_;
};

} // namespace causoir
