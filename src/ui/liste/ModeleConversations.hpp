#pragma once

#include "store/Depot.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/modeles/AbonnementLangue.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace causoir {

class DepotQml;

// The rows of the conversation list for one filter, in the store's display order, each with
// what its row shows. It follows the store field by field and the language choice, and applies
// each change as precise row moves, insertions, removals and changes. A change of some
// conversations or avatars touches only their rows: each goes to its new place by binary
// search; other fields, or a whole table changed, read the list again.
//
// Main thread only. The store must outlive the model (or be unset first).
class ModeleConversations : public ModeleParId {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    // "tout", "groupes", or the raw name of a service.
    Q_PROPERTY(QString filtre READ filtre WRITE definirFiltre NOTIFY filtreChanged)
    // What the search field holds: only the rows whose name or preview holds it, case and
    // accents aside; empty keeps every row of the filter.
    Q_PROPERTY(QString recherche READ recherche WRITE definirRecherche NOTIFY rechercheChanged)
    // How many rows there are, known as soon as they change (a view's own count waits for its
    // next layout).
    Q_PROPERTY(int nombre READ nombre NOTIFY nombreChanged)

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
    QString recherche() const { return recherche_; }
    void definirRecherche(const QString& recherche);
    int nombre() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The store's filter for a text of the `filtre` property; an unknown one is "tout".
    static FiltreListe filtreDepuis(const QString& texte);

signals:
    void depotChanged();
    void filtreChanged();
    void rechercheChanged();
    void nombreChanged();

private:
    // Where a row goes: its place in the list, then the order the store holds it in.
    struct Cle {
        PlaceListe place;
        Conversations::Place tenue;
        static bool avant(const Cle& a, const Cle& b);
        bool operator==(const Cle&) const = default;
    };
    // A row reads its conversation from the store through its key, so that a long list holds
    // no second copy of the conversations; its fingerprint of what it shows tells the views when
    // that changed.
    struct Ligne {
        std::string id;
        Cle cle;
        std::uint64_t empreinte = 0;
        bool epinglee = false;
        bool sourdine = false;
        bool operator==(const Ligne&) const = default;
    };

    // Reads the whole list again.
    void actualiser();
    void suivreConvs(const ClesChangees& cles);
    void suivreAvatars(const ClesChangees& cles);
    // The row the conversation held at `tenue` shows, if the list shows it.
    std::optional<Ligne> ligneDe(const Conversations::Place& tenue, const Conv& conv) const;
    // What a row shows of its conversation and picture, as one fingerprint.
    static std::uint64_t empreinteDe(const Conv& conv, std::string_view avatar);
    // The picture the store holds for that conversation, or empty.
    std::string_view avatarDe(const std::string& id) const;
    // The rank of the shown row of that key.
    std::size_t rangDe(const Cle& cle) const;
    // The rows of one identifier go where their conversations now are.
    void replacer(const std::string& id);
    // The shown row of key `ancienne` takes the value `ligne`, moving to its place.
    void deplacerVers(const Cle& ancienne, Ligne ligne);

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    QString filtre_ = QStringLiteral("tout");
    QString recherche_;
    std::function<Reperes()> reperes_ = Reperes::systeme;
    LignesModele<Ligne> lignes_;
    // The keys of the shown rows, per identifier.
    std::unordered_map<std::string, std::vector<Cle>> montrees_;
    FiltreListe filtreDepot_ = FiltreListe::tout();
    RechercheListe rechercheDepot_;
    std::vector<Abonnement> abonnements_;
    AbonnementLangue langue_;
};

} // namespace causoir
