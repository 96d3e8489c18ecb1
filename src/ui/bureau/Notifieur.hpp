#pragma once

#include "NotificationsBureau.hpp"
#include "store/Depot.hpp"
#include "ui/SingletonApplication.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace causoir {

// A desktop notification for each message from someone else that arrives in a conversation
// the user follows while the window is not active (the store is not in the foreground): the
// conversation's name as title, the sender and the text (or the attachments' label) as body.
// Activating it brings the window forward and asks for that conversation's thread (QML
// singleton "Notifieur").
//
// Main thread only. One per application, created with the store and destroyed before it.
class Notifieur : public QObject, public SingletonApplication<Notifieur> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Notifies through the notification service of `bus`.
    Notifieur(const Depot& depot, QDBusConnection bus, QObject* parent = nullptr);

signals:
    // The user activated the notification of that conversation: its thread is wanted.
    void conversationDemandee(const QString& conv);

private:
    void surArrivees(const ClesChangees& convs);
    void surActivation(const QString& conv);

    const Depot& depot_;
    NotificationsBureau notifications_;
    Abonnement abonnement_;
};

} // namespace causoir
