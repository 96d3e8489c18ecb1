#pragma once

#include "connection/Nouvelle.hpp"
#include "connection/Poster.hpp"

#include <memory>
#include <mutex>
#include <vector>

namespace causoir {

// The events of one connection on their way to its owner's main thread: queued in emission
// order from any thread, handed to surNouvelles there in batches, each batch holding all that
// came before the main thread got to it. One closure is posted per batch, not per event.
//
// Thread safety: emettre from any thread; surNouvelles runs on the main thread through the
// poster. The posted closures hold the queue, never the connection.
class FileNouvelles : public std::enable_shared_from_this<FileNouvelles> {
public:
    FileNouvelles(Poster poster, SurNouvelles surNouvelles);

    void emettre(Nouvelle nouvelle);

private:
    void livrer();

    const Poster poster_;
    const SurNouvelles surNouvelles_;
    std::mutex verrou_;
    std::vector<Nouvelle> enRoute_;
};

} // namespace causoir
