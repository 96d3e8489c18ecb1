#pragma once

#include "store/Depot.hpp"
#include "ui/modeles/AbonnementLangue.hpp"
#include "ui/modeles/ModeleParId.hpp"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace causoir {

class DepotQml;

// The chips of the list's filter bar, in order: "Tout"; one per service that the server reports
// and that has conversations, in the user's order; "Groupes" while large conversations exist.
// It follows the store and the language choice with precise row changes; a change of some
// conversations costs in proportion to them.
//
// Main thread only. The store must outlive the model (or be unset first).
class ModeleFiltres : public ModeleParId {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)

public:
    enum Roles {
        FiltreRole = Qt::UserRole + 1, // the list's `filtre` text this chip stands for
        LibelleRole,                   // translated, or the service's title as is
        LogoRole,                      // the raw name of the chip's service, or empty
    };
    Q_ENUM(Roles)

    explicit ModeleFiltres(QObject* parent = nullptr);

    // Follows that store from now on; null follows none.
    void definirDepot(Depot* depot);
    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void depotChanged();

private:
    struct Puce {
        std::string filtre;
        std::optional<Service> service;
        bool operator==(const Puce&) const = default;
    };

    // Counts the large conversations again, then sets the chips.
    void actualiser();
    void suivreConvs(const ClesChangees& cles);
    // The large conversations held under that identifier, counted again.
    void recompter(const std::string& id);
    void placerPuces();
    // What the chips take from the conversations: which services have some (a bit each) and
    // whether public large ones exist (bit 0).
    std::uint32_t attendusDesConvs() const;
    std::vector<Puce> pucesDuDepot() const;

    Depot* depot_ = nullptr;
    DepotQml* depotQml_ = nullptr;
    LignesModele<Puce> puces_;
    // How many large conversations each identifier holds, when some; and how many of them are
    // not private.
    std::unordered_map<std::string, int> grandes_;
    int grandesPubliques_ = 0;
    std::uint32_t attendus_ = 0;
    std::vector<Abonnement> abonnements_;
    AbonnementLangue langue_;
};

} // namespace causoir
