#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <thread>

namespace causoir {

// An io_context run by a thread of its own: where one server connection does its I/O.
//
// Thread safety: executeur may be called from any thread. arreter and the destructor belong to
// the owner and must run on another thread than this one: they join it, so the thread never
// outlives its owner.
class ContexteES {
public:
    ContexteES();
    // Stops and joins the thread (if arreter did not), then destroys here, on the owner's
    // thread, the work still waiting in the context and what it holds.
    ~ContexteES();
    ContexteES(const ContexteES&) = delete;
    ContexteES& operator=(const ContexteES&) = delete;

    boost::asio::any_io_executor executeur() { return io_.get_executor(); }

    // Once it returns nothing runs on the thread any more; work still waiting is never run.
    // Idempotent.
    void arreter();

private:
    boost::asio::io_context io_{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> travail_{
        io_.get_executor()};
    std::thread execution_;
};

} // namespace causoir
