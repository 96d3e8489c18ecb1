#pragma once

#include <functional>

namespace causoir {

// Hands a closure to the owner's main thread (the GUI thread, a test's or a tool's loop), which
// runs the closures in the order they were posted. Callable from any thread; never blocks.
using Poster = std::function<void(std::function<void()>)>;

} // namespace causoir
