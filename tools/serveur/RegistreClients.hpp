#pragma once

#include "link/Lien.hpp"

#include <boost/json/object.hpp>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace causoir::essai {

// The authenticated clients of the test server, and what they sent, so that the server can
// speak to all of them and tests can see what arrived.
//
// Thread safety: every member may be called from any thread.
class RegistreClients {
public:
    using Trames = std::vector<boost::json::object>;

    // Counts an accepted token and keeps the client's link for diffuser.
    void inscrire(const std::shared_ptr<Lien>& lien);
    int authentifications() const;

    // Sends one frame to every authenticated client still connected.
    void diffuser(const std::string& trame);

    // Keeps a frame an authenticated client sent.
    void noter(boost::json::object trame);
    Trames trames() const;

    // Waits until the frames kept satisfy `condition`, at most `limite`; false on time out.
    bool attendre(const std::function<bool(const Trames&)>& condition,
                  std::chrono::steady_clock::duration limite) const;

private:
    mutable std::mutex verrou_;
    mutable std::condition_variable change_;
    std::vector<std::weak_ptr<Lien>> liens_;
    Trames trames_;
    int authentifications_ = 0;
};

} // namespace causoir::essai
