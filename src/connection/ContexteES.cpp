/*
 * Runs io_ on a dedicated thread; the joinable() test lets the destructor call arreter again.
 */
#include "connection/ContexteES.hpp"

namespace causoir {

ContexteES::ContexteES()
    : execution_([&io = io_] { io.run(); }) {}

ContexteES::~ContexteES() {
    arreter();
}

void ContexteES::arreter() {
    io_.stop();
    if (execution_.joinable())
        execution_.join();
}

} // namespace causoir
