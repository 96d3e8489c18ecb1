#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/json/object.hpp>
#include <deque>
#include <optional>

namespace causoir {

// The replies to one request, first in first out, without limit: delivering never blocks nor
// waits for the reader. Once closed, the replies still held are read, then the end.
//
// Thread safety: every member runs on the connection's thread.
class CanalReponses {
public:
    using Instant = std::chrono::steady_clock::time_point;

    explicit CanalReponses(boost::asio::any_io_executor executeur)
        : reveil_(std::move(executeur)) {}

    void livrer(boost::json::object reponse) {
        file_.push_back(std::move(reponse));
        reveil_.cancel();
    }

    void fermer() {
        ferme_ = true;
        reveil_.cancel();
    }

    // The next reply; none at the end of the channel, or when `limite` passes first.
    boost::asio::awaitable<std::optional<boost::json::object>> prendre(Instant limite) {
        if (file_.empty() && !ferme_) {
            reveil_.expires_at(limite);
            co_await reveil_.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
        }
        if (file_.empty())
            co_return std::nullopt;
        auto reponse = std::move(file_.front());
        file_.pop_front();
        co_return reponse;
    }

private:
    std::deque<boost::json::object> file_;
    bool ferme_ = false;
    boost::asio::steady_timer reveil_; // a pending wait is cut short by each delivery
};

} // namespace causoir
