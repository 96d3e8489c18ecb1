#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace causoir {

// The number of unread conversations, for the docks and task bars that read the launcher-entry
// convention on a bus (com.canonical.Unity.LauncherEntry): an Update signal at each change,
// and Query for those that start later. Nothing waits for anyone; without a bus nothing is
// published.
//
// Main thread only.
class EntreeLanceur : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.Unity.LauncherEntry")

public:
    // `entreeBureau` names the app's desktop entry, as "causoir.desktop".
    EntreeLanceur(QDBusConnection bus, const QString& entreeBureau, QObject* parent = nullptr);
    ~EntreeLanceur() override;

    // Publishes the number, when it differs from the last one published.
    void publier(qint64 nombre);

    // The convention's names, for whoever listens.
    static const QString chemin;
    static const QString interface;

public slots:
    // The convention's query: the app's URI, and its properties in `proprietes`.
    Q_SCRIPTABLE QString Query(QVariantMap& proprietes) const;

private:
    QVariantMap proprietes() const;

    QDBusConnection bus_;
    QString uri_;
    std::optional<qint64> nombre_;
};

} // namespace causoir
