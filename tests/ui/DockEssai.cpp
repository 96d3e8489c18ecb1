/*
 * Gathers launcher-entry Updates from the bus: the constructor subscribes, the slot appends each
 * signal, and dernierNombre reads the newest one.
 */
#include "DockEssai.hpp"

#include <QDBusConnectionInterface>

namespace causoir::essai {

namespace {

const QString nomConnexion = QStringLiteral("dockEssai");

} // namespace

DockEssai::DockEssai()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, nomConnexion)) {
    // The sender filter is the unique name of this process's shared connection, and the empty path
    // matches any object.
    bus_.connect(QDBusConnection::sessionBus().baseService(), QString(),
                 QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                 this, SLOT(surMiseAJour(QString, QVariantMap)));
    // The subscription has reached the bus once the bus answered something asked after it.
    bus_.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
}

DockEssai::~DockEssai() {
    QDBusConnection::disconnectFromBus(nomConnexion);
}

qint64 DockEssai::dernierNombre() const {
    // An Update without a "count" gives 0, so -1 stays apart from it.
    return recues_.isEmpty() ? -1
                             : recues_.back().second.value(QStringLiteral("count")).toLongLong();
}

void DockEssai::surMiseAJour(const QString& uri, const QVariantMap& proprietes) {
    recues_.append({uri, proprietes});
}

} // namespace causoir::essai
