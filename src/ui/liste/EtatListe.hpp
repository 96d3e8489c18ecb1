#pragma once

#include "store/Depot.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace causoir {

class DepotQml;

// What the list screen reads of the store besides its rows and chips: the service error to
// show once, and whether the preferences arrived (an empty list is then final, not loading).
//
// Main thread only. The store must outlive it (or be unset first).
class EtatListe : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    // The store's service error; empty while there is none.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged)
    Q_PROPERTY(bool marquesRecues READ marquesRecues NOTIFY marquesRecuesChanged)

public:
    explicit EtatListe(QObject* parent = nullptr);

    // Follows that store from now on; null follows none.
    void definirDepot(Depot* depot);
    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);

    QString erreur() const;
    bool marquesRecues() const;

    // The user dismissed the error: the store forgets it.
    Q_INVOKABLE void effacerErreur();

signals:
    void depotChanged();
    void erreurChanged();
    void marquesRecuesChanged();

private:
    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    std::vector<Abonnement> abonnements_;
};

} // namespace causoir
