#include "connection/ContexteES.hpp"

namespace causoir {

ContexteES::ContexteES()
    : fil_([&io = io_] { io.run(); }) {}

ContexteES::~ContexteES() {
    arreter();
}

void ContexteES::arreter() {
    io_.stop();
    if (fil_.joinable())
        fil_.join();
}

} // namespace causoir
