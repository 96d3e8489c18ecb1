#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <cstddef>
#include <vector>

namespace causoir::bancs {

// The durations of a scroll, in milliseconds, one per step.
struct Defilement {
    // From the new position to the frame that shows it rendered.
    std::vector<double> images;
    // The frame, then what the main thread had queued meanwhile and runs before the next one:
    // delegates built ahead of time, decoded pictures, store changes, deletions.
    std::vector<double> etapes;
};

// Scrolls a view by `pas` points per frame from where it is until its last row shows whole (its
// first row when `pas` is negative), at most `maximum` frames.
Defilement defiler(QQuickWindow& fenetre, QQuickItem& vue, double pas, std::size_t maximum);

// The value that this fraction of the values does not exceed (nearest rank); 0 when empty.
double centile(std::vector<double> valeurs, double fraction);

} // namespace causoir::bancs
