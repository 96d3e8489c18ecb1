#include "EntreeLanceur.hpp"

#include <QDBusMessage>

namespace causoir {

const QString EntreeLanceur::chemin = QStringLiteral("/org/causoir/client/EntreeLanceur");
const QString EntreeLanceur::interface = QStringLiteral("com.canonical.Unity.LauncherEntry");

EntreeLanceur::EntreeLanceur(QDBusConnection bus, const QString& entreeBureau, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , uri_(QStringLiteral("application://") + entreeBureau) {
    if (bus_.isConnected())
        bus_.registerObject(chemin, this, QDBusConnection::ExportScriptableSlots);
}

EntreeLanceur::~EntreeLanceur() {
    // The path is free again for the next application object of this process.
    if (bus_.isConnected())
        bus_.unregisterObject(chemin);
}

void EntreeLanceur::publier(qint64 nombre) {
    if (nombre_ == nombre)
        return;
    nombre_ = nombre;
    if (!bus_.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(chemin, interface, QStringLiteral("Update"));
    signal << uri_ << proprietes();
    bus_.send(signal);
}

QString EntreeLanceur::Query(QVariantMap& proprietes) const {
    proprietes = this->proprietes();
    return uri_;
}

QVariantMap EntreeLanceur::proprietes() const {
    const qint64 nombre = nombre_.value_or(0);
    return {{QStringLiteral("count"), nombre}, {QStringLiteral("count-visible"), nombre > 0}};
}

} // namespace causoir
