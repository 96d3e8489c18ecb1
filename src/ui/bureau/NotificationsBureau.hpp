#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

namespace causoir {

// The desktop's notifications, through the freedesktop notification service of a bus: at most
// one per conversation, each replaced by the next, with the app's icon; activating one
// reports its conversation. Calls never wait for the service: one that is absent, slow or
// failing shows nothing and nothing fails.
//
// Main thread only.
class NotificationsBureau : public QObject {
    Q_OBJECT

public:
    // Nothing is asked of the service before the first notification.
    explicit NotificationsBureau(QDBusConnection bus, QObject* parent = nullptr);

    // Shows the conversation's notification, in place of the one it showed before. `corps` is
    // plain text.
    void montrer(const QString& conv, const QString& titre, const QString& corps);

signals:
    // The user activated the conversation's notification.
    void activee(const QString& conv);

private slots:
    void surAction(uint id, const QString& action);
    void surFermeture(uint id, uint raison);

private:
    struct Contenu {
        QString titre;
        QString corps;
    };

    void demanderCapacites();
    void surCapacites(QDBusPendingCallWatcher* appel);
    void envoyer(const QString& conv);
    void surEnvoi(const QString& conv, QDBusPendingCallWatcher* appel);

    QDBusConnection bus_;
    // Whether the service reads markup in bodies (then plain text must be escaped); unknown
    // until it answered.
    std::optional<bool> balisage_;
    bool capacitesDemandees_ = false;
    // Conversations given something to show after the question was asked: a service that
    // appeared in between may hear them, so an answer "no service" does not drop them.
    QSet<QString> depuisDemande_;
    // What each conversation's notification is to show next.
    QHash<QString, Contenu> aEnvoyer_;
    // Conversations whose last notification the service has not answered yet: the next one
    // waits for its identifier, so that it replaces it rather than piling up.
    QSet<QString> enCours_;
    // The service's identifier of each conversation's notification on screen.
    QHash<QString, uint> ids_;
};

} // namespace causoir
