#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace causoir::essai {

// A small freedesktop notification service for the tests, on a connection of its own to the
// session bus: it owns org.freedesktop.Notifications, records what this process's session-bus
// connection asks it to show (other processes of the test session are answered but not
// recorded), and can click a notification. It may also hold its answers back, as a slow
// service would.
//
// Main thread only; one at a time on a bus.
class ServiceNotificationsEssai : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Recue {
        QString application;
        uint remplace;
        QString icone;
        QString titre;
        QString corps;
        QStringList actions;
        QVariantMap indications;
        uint id; // what the service answered
    };

    // `capacites` is what GetCapabilities answers. False from `enService` when the name could
    // not be taken.
    explicit ServiceNotificationsEssai(QStringList capacites = {"body", "body-markup", "actions"});
    ~ServiceNotificationsEssai() override;

    bool enService() const { return enService_; }
    const QList<Recue>& recues() const { return recues_; }
    // How many calls of this process came in, answered or held.
    int appels() const { return appels_; }

    // From now on, calls are held until `repondre`.
    void retenir() { retenir_ = true; }
    void repondre();

    // The user clicks notification `id` (its default action), then it closes.
    void cliquer(uint id);

public slots:
    Q_SCRIPTABLE QStringList GetCapabilities();
    Q_SCRIPTABLE uint Notify(const QString& application, uint remplace, const QString& icone,
                             const QString& titre, const QString& corps, const QStringList& actions,
                             const QVariantMap& indications, int delai);
    Q_SCRIPTABLE void CloseNotification(uint id);
    Q_SCRIPTABLE QString GetServerInformation(QString& vendeur, QString& version,
                                              QString& versionSpecification);

private:
    // Whether the call being served comes from this process's session-bus connection.
    bool duClient() const;

    QDBusConnection bus_;
    QStringList capacites_;
    bool enService_ = false;
    bool retenir_ = false;
    int appels_ = 0;
    uint dernierId_ = 0;
    QList<Recue> recues_;
    QList<std::pair<QDBusMessage, QVariant>> retenues_;
};

} // namespace causoir::essai
