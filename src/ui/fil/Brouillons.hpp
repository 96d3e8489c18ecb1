#pragma once

#include "store/Depot.hpp"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace causoir {

// The composer's unsent text of each conversation, kept while the app runs so that leaving a
// thread and coming back finds it again (QML singleton "Brouillons"). Held in memory only,
// never written anywhere; signing out forgets every one.
//
// Main thread only. The store must outlive it.
class Brouillons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Brouillons(const Depot& depot, QObject* parent = nullptr);

    // One per QML engine, over the application's store.
    static Brouillons* create(QQmlEngine* moteur, QJSEngine* js);

    // The conversation's draft; empty when there is none.
    Q_INVOKABLE QString texte(const QString& conv) const;
    // Keeps the composer's text as the conversation's draft; an empty text drops it.
    Q_INVOKABLE void garder(const QString& conv, const QString& texte);

private:
    QHash<QString, QString> textes_;
    Abonnement abonnement_;
};

} // namespace causoir
