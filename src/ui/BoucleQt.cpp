#include "BoucleQt.hpp"

namespace causoir {

// The wake-up runs on the posting thread. It may name this object: the loop never calls it once
// its destruction began, which comes before this object's.
BoucleQt::BoucleQt(QObject* parent)
    : QObject(parent)
    , boucle_([this] {
        QMetaObject::invokeMethod(
            this, [this] { boucle_.executer(); }, Qt::QueuedConnection);
    }) {}

} // namespace causoir
