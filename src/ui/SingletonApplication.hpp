#pragma once

#include <QJSEngine>

class QQmlEngine;

namespace causoir {

// Base of a QML singleton that the application creates and owns: the engine is handed the one
// live instance and never takes ownership of it. `T` derives from QObject and from this.
template <typename T> class SingletonApplication {
public:
    // The application's instance, for the QML engine; none before it exists or after it went.
    static T* create(QQmlEngine*, QJSEngine*) {
        if (instance_)
            QJSEngine::setObjectOwnership(instance_, QJSEngine::CppOwnership);
        return instance_;
    }

protected:
    explicit SingletonApplication(T* moi)
        : moi_(moi) {
        instance_ = moi;
    }
    ~SingletonApplication() {
        if (instance_ == moi_)
            instance_ = nullptr;
    }
    SingletonApplication(const SingletonApplication&) = delete;
    SingletonApplication& operator=(const SingletonApplication&) = delete;

private:
    T* const moi_;
    static inline T* instance_ = nullptr;
};

} // namespace causoir
