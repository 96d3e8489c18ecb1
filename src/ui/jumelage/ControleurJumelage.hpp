#pragma once

#include "connection/ContexteES.hpp"
#include "link/Resultat.hpp"
#include "model/ConfigServeur.hpp"
#include "pairing/Jumelage.hpp"
#include "ui/DepotQml.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <boost/asio/awaitable.hpp>
#include <optional>

namespace causoir {

// The pairing screen's state and work: the two phases run on an I/O thread of this object's
// own, one at a time, and their results come back through the app's poster (from `depot`). On
// success the configuration goes to the store through `depot`, which makes the root leave the
// pairing screen.
//
// Main thread only. Without `depot` nothing starts. Destroying it abandons a phase under way;
// its link is closed and nothing is stored. Neither the code typed nor the token ever leaves
// C++ or is logged.
class ControleurJumelage : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot MEMBER depot_ NOTIFY depotChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY occupeChanged)
    // The last error, empty when there is none.
    Q_PROPERTY(QString erreur READ erreur NOTIFY erreurChanged)
    // Whether phase 1 succeeded and the user is asked to compare the codes.
    Q_PROPERTY(bool enVerification READ enVerification NOTIFY verificationChanged)
    Q_PROPERTY(QString adresseVerifiee READ adresseVerifiee NOTIFY verificationChanged)
    // As both sides show it: "DDD DDD".
    Q_PROPERTY(QString codeVerification READ codeVerification NOTIFY verificationChanged)
    Q_PROPERTY(QString nomParDefaut READ nomParDefaut CONSTANT)

public:
    explicit ControleurJumelage(QObject* parent = nullptr);
    ~ControleurJumelage() override;

    bool occupe() const { return occupe_; }
    QString erreur() const { return erreur_; }
    bool enVerification() const { return verification_.has_value(); }
    QString adresseVerifiee() const;
    QString codeVerification() const;
    // The platform's name for this device.
    QString nomParDefaut() const;

    Q_INVOKABLE bool peutContinuer(const QString& adresse, const QString& code) const;
    // Phase 1; ignored while a phase runs.
    Q_INVOKABLE void continuer(const QString& adresse, const QString& code);
    // Phase 2 under `nom`, or "iPhone" when it is empty; ignored while a phase runs or without
    // a verification.
    Q_INVOKABLE void confirmer(const QString& nom);
    // Back to the form with the cancellation text; nothing is sent.
    Q_INVOKABLE void annuler();

signals:
    void depotChanged();
    void occupeChanged();
    void erreurChanged();
    void verificationChanged();

private:
    // Runs the phase on the phases' thread and hands its result, or the exception that ended
    // it as an error, to `suite` on the main thread, unless this object is gone by then.
    template <class T>
    void lancer(boost::asio::awaitable<Resultat<T>> phase,
                void (ControleurJumelage::*suite)(Resultat<T>));
    bool commencer();
    void finirPreparation(Resultat<Jumelage::Verification> resultat);
    void finirJumelage(Resultat<ConfigServeur> resultat);
    void definirOccupe(bool occupe);
    void definirErreur(QString erreur);
    void definirVerification(std::optional<Jumelage::Verification> verification);

    DepotQml* depot_ = nullptr;
    bool occupe_ = false;
    QString erreur_;
    std::optional<Jumelage::Verification> verification_;
    // Last: joined first, so that no phase outlives what it reports to.
    ContexteES phases_;
};

} // namespace causoir
