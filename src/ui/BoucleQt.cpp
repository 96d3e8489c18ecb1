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

// The threads that work for the loop (the connection, picture decoding, the secret store) share
// one allocator arena beside the main thread's: with an arena each, each keeps its own freed
// memory, and the resident size varies from run to run by megabytes.
void limiterArenes() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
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
    limiterArenes();
    rangement_.setSingleShot(true);
    rangement_.setInterval(delaiRangement);
    connect(&rangement_, &QTimer::timeout, this, rendreMemoireLibre);
}

} // namespace causoir
