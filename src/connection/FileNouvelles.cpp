/*
 * Groups events so that only one finding enRoute_ empty posts a closure: three events emitted
 * before livrer runs cost one post and arrive as one batch.
 */
#include "connection/FileNouvelles.hpp"

namespace causoir {

FileNouvelles::FileNouvelles(Poster poster, SurNouvelles surNouvelles)
    : poster_(std::move(poster))
    , surNouvelles_(std::move(surNouvelles)) {}

void FileNouvelles::emettre(Nouvelle nouvelle) {
    bool premiere = false;
    {
        std::lock_guard garde(verrou_);
        premiere = enRoute_.empty();
        enRoute_.push_back(std::move(nouvelle));
    }
    // A batch already on its way takes this event too.
    if (premiere)
        poster_([file = shared_from_this()] { file->livrer(); });
}

void FileNouvelles::livrer() {
    std::vector<Nouvelle> lot;
    {
        std::lock_guard garde(verrou_);
        // Emptying the queue makes the next event post again; the callback runs unlocked, so it
        // may call emettre.
        lot.swap(enRoute_);
    }
    if (surNouvelles_)
        surNouvelles_(std::move(lot));
}

} // namespace causoir
