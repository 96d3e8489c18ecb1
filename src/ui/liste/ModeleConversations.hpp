#pragma once

#include "store/Depot.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/modeles/AbonnementLangue.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

namespace causoir {

class DepotQml;

// The rows of the conversation list for one filter, in the store's display order, each with
// what its row shows. It follows the store field by field and the language choice, and applies
// each change as precise row moves, insertions, removals and changes.
//
// Main thread only. The store must outlive the model (or be unset first).
class ModeleConversations : public ModeleParId {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    // "tout", "groupes", or the raw name of a service.
    Q_PROPERTY(QString filtre READ filtre WRITE definirFiltre NOTIFY filtreChanged)

public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        NomRole,    // the name, or "…" when it is empty
        ApercuRole, // the preview, after the translated "Moi" and " : " when from the user
        HeureRole,  // the date of the last activity, as a list row shows it
        NonLuRole,
        PastilleRole, // unread, or mentioned
        EpingleeRole,
        SourdineRole, // muted when the row was last built
        GroupeRole,
        CouleurRole, // the conversation's colour, or undefined when it has none
        InitialesRole,
        AvatarRole,  // the server path of its picture, or empty
        ServiceRole, // the raw name of its service
    };
    Q_ENUM(Roles)

    explicit ModeleConversations(QObject* parent = nullptr);

    // Follows that store from now on; null follows none.
    void definirDepot(Depot* depot);
    // What dates are judged against; the system's by default.
    void definirReperes(std::function<Reperes()> reperes);

    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);
    QString filtre() const { return filtre_; }
    void definirFiltre(const QString& filtre);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The store's filter for a text of the `filtre` property; an unknown one is "tout".
    static FiltreListe filtreDepuis(const QString& texte);

signals:
    void depotChanged();
    void filtreChanged();

private:
    struct Ligne {
        Conv conv;
        bool epinglee = false;
        bool sourdine = false;
        std::string avatar;
        bool operator==(const Ligne&) const = default;
    };

    void actualiser();
    std::vector<Ligne> lignesDuDepot() const;

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    QString filtre_ = QStringLiteral("tout");
    std::function<Reperes()> reperes_ = Reperes::systeme;
    LignesModele<Ligne> lignes_;
    std::vector<Abonnement> abonnements_;
    AbonnementLangue langue_;
};

} // namespace causoir
