#include "BoucleQt.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace causoir {

namespace {

void rendreMemoireLibre() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

// The wake-up runs on the posting thread. It may name this object: the loop never calls it once
// its destruction began, which comes before this object's.
BoucleQt::BoucleQt(QObject* parent)
    : QObject(parent)
    , boucle_([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                boucle_.executer();
                rangement_.start();
            },
            Qt::QueuedConnection);
    }) {
    rangement_.setSingleShot(true);
    rangement_.setInterval(delaiRangement);
    connect(&rangement_, &QTimer::timeout, this, rendreMemoireLibre);
}

} // namespace causoir
