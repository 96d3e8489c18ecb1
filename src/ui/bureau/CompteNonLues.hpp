#pragma once

#include "EntreeLanceur.hpp"
#include "store/Depot.hpp"
#include "ui/SingletonApplication.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace causoir {

// The number of unread conversations the user follows (QML singleton "CompteNonLues"): the
// window's title shows it, and the docks get it through the launcher entry. It follows the
// store, counting once per turn of the event loop however many fields an operation changed.
//
// Main thread only. One per application, created with the store and destroyed before it.
class CompteNonLues : public QObject, public SingletonApplication<CompteNonLues> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int nombre READ nombre NOTIFY nombreChanged)
    // "Causoir (3)", or "Causoir" when there is none.
    Q_PROPERTY(QString titre READ titre NOTIFY nombreChanged)

public:
    // Publishes on the launcher entry of `bus`.
    CompteNonLues(const Depot& depot, QDBusConnection bus, QObject* parent = nullptr);

    int nombre() const { return nombre_; }
    QString titre() const;

signals:
    void nombreChanged();

private:
    void planifier();
    void compter();

    const Depot& depot_;
    EntreeLanceur lanceur_;
    int nombre_ = 0;
    bool planifie_ = false;
    std::vector<Abonnement> abonnements_;
};

} // namespace causoir
