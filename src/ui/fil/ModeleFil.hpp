#pragma once

#include "JoursCivils.hpp"
#include "store/Depot.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/modeles/AbonnementLangue.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace causoir {

class DepotQml;

// The messages of one conversation in the store's order, each with what its bubble shows:
// whether a day label goes above it, the sender name of a group, the sending status, and its
// attachments with the state of their media. It follows the store and the language choice with
// precise row changes: only its own conversation's thread and group flag and its own media,
// and of a changed thread only the rows that differ.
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
        HeureRole,       // the message's time
        StatutRole,      // "Échec", "Envoi…" or empty, translated
        EchecRole,       // the sending failed
        JourRole,        // the day label above the message, or empty
        NomRole,         // the sender name above the message, or empty
        PiecesRole,      // list of {mediaId, image, libelle, nom, proportion, chemin, echec}
        ReactionsRole,   // the emojis of its reactions, in order, joined
        SystemeRole,     // a note of the service rather than someone's words
        GroupeAvantRole, // the previous row belongs to the same group (see `groupes`)
        GroupeApresRole, // the next row belongs to the same group
        LivraisonRole,   // "envoye", "distribue", "lu", or empty; the user's confirmed ones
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

    // Sends again the text of the user's message whose sending failed, in place of it.
    Q_INVOKABLE void reessayerEnvoi(const QString& id);

    // Whether two messages that follow each other read as one group: the same side and
    // sender, neither a note of the service, on the same day and a few minutes apart.
    static bool groupes(const Msg& avant, const Msg& apres, bool memeJour);
    // The delivery state a user's message shows, from its status as the server gives it.
    static QString livraison(const Msg& m);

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
        std::optional<std::int32_t> jourCivil{}; // none when the calendar cannot tell
        bool jour = false;
        bool groupeAvant = false;
        bool groupeApres = false;
        std::string nom{};
        std::vector<Media> medias{}; // one per attachment
        bool operator==(const Ligne&) const = default;
    };

    // The store's thread of the conversation; null when it holds none.
    const Fil* filDuDepot() const;
    bool estGroupe() const;
    // Brings the rows in line with the store's thread: only the run between what is the same
    // at the start and at the end is built anew, then the row after it, whose day label and
    // name depend on the row before. Rows outside the span where the store says the thread
    // changed are not compared.
    void actualiser(const std::optional<Etendue>& etendue);
    // Every row built anew: another conversation, group flag or day reckoning.
    void reconstruire();
    void remplacer(std::size_t debut, std::size_t fin, const Fil& fil, std::size_t finFil);
    // The row of fil[rang], after the row of fil[rang - 1] (null for the first).
    Ligne ligneDe(const Msg& m, const Ligne* precedente) const;
    std::vector<Media> mediasDe(const Msg& m) const;
    void suivreMedias(const ClesChangees& cles);
    void compterMedias(const Ligne& ligne, int pas);
    const Piece* trouverPiece(const QString& mediaId) const;
    QVariantList pieces(const Ligne& ligne) const;

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    QString conv_;
    std::string convId_;
    bool groupe_ = false;
    std::function<Reperes()> reperes_ = Reperes::systeme;
    std::unique_ptr<JoursCivils> jours_;
    LignesModele<Ligne> lignes_;
    // How many rows show each media, to tell at once whether a media change is this thread's.
    std::unordered_map<std::string, int> medias_;
    std::vector<Abonnement> abonnements_;
    AbonnementLangue langue_;
};

} // namespace causoir
