#pragma once

#include "store/Depot.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/modeles/AbonnementLangue.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <vector>

namespace causoir {

class DepotQml;

// The messages of one conversation in the store's order, each with what its bubble shows:
// whether a day label goes above it, the sender name of a group, the sending status, and its
// attachments with the state of their media. It follows the store and the language choice with
// precise row changes.
//
// Main thread only. The store must outlive the model (or be unset first).
class ModeleFil : public ModeleParId {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    Q_PROPERTY(QString conv READ conv WRITE definirConv NOTIFY convChanged)
    // The identifier of the last message, empty without messages.
    Q_PROPERTY(QString dernier READ dernier NOTIFY dernierChanged)

public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        TexteRole, // the bubble's text, "…" when empty; empty when attachments stand alone
        DeMoiRole,
        HeureRole,     // the message's time
        StatutRole,    // "Échec", "Envoi…" or empty, translated
        EchecRole,     // the sending failed
        JourRole,      // the day label above the message, or empty
        NomRole,       // the sender name above the message, or empty
        PiecesRole,    // list of {mediaId, image, libelle, proportion, chemin, echec}
        ReactionsRole, // the emojis of its reactions, in order, joined
    };
    Q_ENUM(Roles)

    explicit ModeleFil(QObject* parent = nullptr);

    // Follows that store from now on; null follows none.
    void definirDepot(Depot* depot);
    // What days and times are judged against; the system's by default.
    void definirReperes(std::function<Reperes()> reperes);

    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);
    QString conv() const { return conv_; }
    void definirConv(const QString& conv);
    QString dernier() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Asks the store for the media of a shown attachment (once: the store judges).
    Q_INVOKABLE void demanderMedia(const QString& mediaId);
    // Asks again for the media of a shown attachment whose request failed.
    Q_INVOKABLE void reessayerMedia(const QString& mediaId);

    // How an attachment's picture is framed: width over height, 4/3 when unknown, kept
    // between 0.4 and 2.5.
    static double proportion(const Piece& piece);
    // The label of an attachment that is not a picture.
    static QString libelleFichier(const Piece& piece);

signals:
    void depotChanged();
    void convChanged();
    void dernierChanged();

private:
    struct Media {
        std::string chemin{};
        bool echec = false;
        bool operator==(const Media&) const = default;
    };
    struct Ligne {
        Msg m{};
        bool jour = false;
        std::string nom{};
        std::vector<Media> medias{}; // one per attachment
        bool operator==(const Ligne&) const = default;
    };

    void actualiser();
    std::vector<Ligne> lignesDuDepot() const;
    const Piece* trouverPiece(const QString& mediaId) const;
    QVariantList pieces(const Ligne& ligne) const;

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    QString conv_;
    std::function<Reperes()> reperes_ = Reperes::systeme;
    LignesModele<Ligne> lignes_;
    std::vector<Abonnement> abonnements_;
    AbonnementLangue langue_;
};

} // namespace causoir
