#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <utility>

namespace causoir::essai {

// A listener of the launcher-entry convention, as a dock is, on a connection of its own to
// the session bus: it records every Update that this process's session-bus connection emits.
//
// Main thread only.
class DockEssai : public QObject {
    Q_OBJECT

public:
    // Listening once constructed.
    DockEssai();
    ~DockEssai() override;

    QDBusConnection& bus() { return bus_; }
    // Each Update's application URI and properties, in order.
    const QList<std::pair<QString, QVariantMap>>& recues() const { return recues_; }
    // The "count" of the last Update; -1 before any.
    qint64 dernierNombre() const;

private slots:
    void surMiseAJour(const QString& uri, const QVariantMap& proprietes);

private:
    QDBusConnection bus_;
    QList<std::pair<QString, QVariantMap>> recues_;
};

} // namespace causoir::essai
