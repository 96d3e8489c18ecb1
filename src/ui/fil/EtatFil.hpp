#pragma once

#include "store/Depot.hpp"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

namespace causoir {

class DepotQml;

// The thread screen's view of the store for one conversation: its record for the title and
// the bottom bar, whether older messages exist or are loading, and the commands the screen
// gives. Properties follow the store field by field.
//
// Main thread only. The store must outlive it (or be unset first).
class EtatFil : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    Q_PROPERTY(QString conv READ conv WRITE definirConv NOTIFY convChanged)
    // Whether a service list holds the conversation; the fields below are empty otherwise.
    Q_PROPERTY(bool trouvee READ trouvee NOTIFY recordChanged)
    Q_PROPERTY(QString nom READ nom NOTIFY recordChanged)
    // The raw name and the title of the conversation's service.
    Q_PROPERTY(QString service READ service NOTIFY convChanged)
    Q_PROPERTY(QString titreService READ titreService NOTIFY convChanged)
    Q_PROPERTY(bool groupe READ groupe NOTIFY recordChanged)
    Q_PROPERTY(bool lectureSeule READ lectureSeule NOTIFY recordChanged)
    // The colour, or undefined when the record has none.
    Q_PROPERTY(QVariant couleur READ couleur NOTIFY recordChanged)
    Q_PROPERTY(QString initiales READ initiales NOTIFY recordChanged)
    // The server path of its picture, or empty.
    Q_PROPERTY(QString avatar READ avatar NOTIFY avatarChanged)
    Q_PROPERTY(bool plusAnciens READ plusAnciens NOTIFY plusAnciensChanged)
    // The store is loading this conversation's messages.
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged)

public:
    explicit EtatFil(QObject* parent = nullptr);

    // Follows that store from now on; null follows none.
    void definirDepot(Depot* depot);
    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);
    QString conv() const;
    void definirConv(const QString& conv);

    bool trouvee() const { return record_.has_value(); }
    QString nom() const;
    QString service() const;
    QString titreService() const;
    bool groupe() const { return record_ && record_->group; }
    bool lectureSeule() const { return record_ && record_->readOnly; }
    QVariant couleur() const;
    QString initiales() const;
    QString avatar() const;
    bool plusAnciens() const;
    bool chargement() const;

    // The screen came on display, or left it.
    Q_INVOKABLE void ouvrir();
    Q_INVOKABLE void fermer();
    Q_INVOKABLE void chargerAnciens();
    // Sends the text as typed (the store trims it); nothing for a blank one.
    Q_INVOKABLE void envoyer(const QString& texte);
    // Whether a composer text is blank: nothing but white space and line breaks.
    Q_INVOKABLE static bool estVide(const QString& texte);

signals:
    void depotChanged();
    void convChanged();
    void recordChanged();
    void avatarChanged();
    void plusAnciensChanged();
    void chargementChanged();

private:
    void relireRecord();

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    std::string conv_;
    std::optional<Conv> record_;
    std::vector<Abonnement> abonnements_;
};

} // namespace causoir
