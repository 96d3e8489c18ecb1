#include "connection/FilConnexion.hpp"

namespace causoir {

std::shared_ptr<FilConnexion> FilConnexion::lancer() {
    std::shared_ptr<FilConnexion> fil(new FilConnexion);
    // The thread owns its io_context too, so that it may outlive its owner when detached.
    fil->fil_ = std::thread([fil] { fil->io_.run(); });
    return fil;
}

void FilConnexion::finir() {
    io_.stop();
    if (fil_.get_id() == std::this_thread::get_id())
        fil_.detach();
    else if (fil_.joinable())
        fil_.join();
}

} // namespace causoir
