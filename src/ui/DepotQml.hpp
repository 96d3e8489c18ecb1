#pragma once

#include "connection/Poster.hpp"
#include "pairing/StockageConfig.hpp"
#include "store/Depot.hpp"
#include "ui/SingletonApplication.hpp"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace causoir {

// The store as the screens see it (QML singleton "Depot"): one property per store field they
// read, notified by the store's own per-field observation, and the operations they call.
// Screens get copies, never references into the store; the access token never reaches QML.
//
// Main thread only. One per application, created with the store and destroyed before it.
class DepotQml : public QObject, public SingletonApplication<DepotQml> {
    Q_OBJECT
    QML_NAMED_ELEMENT(Depot)
    QML_SINGLETON

    // Whether the stored configuration was read; until then `apparie` says nothing yet.
    Q_PROPERTY(bool configChargee READ configChargee NOTIFY configChargeeChanged)
    Q_PROPERTY(bool apparie READ apparie NOTIFY configChanged)
    Q_PROPERTY(QString adresse READ adresse NOTIFY configChanged)
    Q_PROPERTY(QString nomAppareil READ nomAppareil NOTIFY configChanged)
    // "aucun", "connexion", "reconnexion" or "branche".
    Q_PROPERTY(QString etatLien READ etatLien NOTIFY etatLienChanged)
    // Empty while there is none.
    Q_PROPERTY(QString erreurLien READ erreurLien NOTIFY erreurLienChanged)
    Q_PROPERTY(QStringList services READ services NOTIFY servicesChanged)
    // The present services in the user's order, each {nom, titre}.
    Q_PROPERTY(QVariantList servicesVisibles READ servicesVisibles NOTIFY servicesVisiblesChanged)
    // By raw service name.
    Q_PROPERTY(QVariantMap etats READ etats NOTIFY etatsChanged)
    Q_PROPERTY(QVariantMap comptes READ comptes NOTIFY comptesChanged)
    Q_PROPERTY(bool premierPlan READ premierPlan NOTIFY premierPlanChanged)
    // The service error to show once; empty while there is none.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged)
    // The preferences arrived: an empty list is then final, not loading.
    Q_PROPERTY(bool marquesRecues READ marquesRecues NOTIFY marquesRecuesChanged)

public:
    // `depot` and `stockage` must outlive the adapter; `poster` is the app's way into the GUI
    // thread, for the screens' own work.
    DepotQml(Depot& depot, StockageConfig& stockage, Poster poster, QObject* parent = nullptr);

    // The store itself, for the screens' own models and adapters.
    Depot& depot() const { return depot_; }
    // The app's one crossing into the GUI thread, for work the screens do elsewhere.
    const Poster& poster() const { return poster_; }

    bool configChargee() const;
    bool apparie() const;
    QString adresse() const;
    QString nomAppareil() const;
    QString etatLien() const;
    QString erreurLien() const;
    QStringList services() const;
    QVariantList servicesVisibles() const;
    QVariantMap etats() const;
    QVariantMap comptes() const;
    bool premierPlan() const;
    QString erreur() const;
    bool marquesRecues() const;

    Q_INVOKABLE void brancher();
    Q_INVOKABLE void debrancher();
    // Signs out: the store forgets the server, its media and the stored configuration.
    Q_INVOKABLE void oublier();
    // The user dismissed the service error: the store forgets it.
    Q_INVOKABLE void effacerErreur();

    // Takes a fresh pairing: asks the secret store to save it (a failed save is not shown),
    // hands it to the store and connects, without waiting for the secret store.
    void adopter(const ConfigServeur& config);

signals:
    void configChargeeChanged();
    void configChanged();
    void etatLienChanged();
    void erreurLienChanged();
    void servicesChanged();
    void servicesVisiblesChanged();
    void etatsChanged();
    void comptesChanged();
    void premierPlanChanged();
    void erreurChanged();
    void marquesRecuesChanged();

private:
    Depot& depot_;
    StockageConfig& stockage_;
    const Poster poster_;
    std::vector<Abonnement> abonnements_;
};

} // namespace causoir
