#include "ModeleFil.hpp"

#include "JoursCivils.hpp"
#include "localization/Traduction.hpp"
#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <QVariantMap>
#include <algorithm>

namespace causoir {

namespace {

constexpr std::string_view statutEchec = "ÉCHEC";
constexpr double proportionParDefaut = 4.0 / 3.0;
constexpr double proportionMin = 0.4;
constexpr double proportionMax = 2.5;

bool estImage(const Piece& piece) {
    return piece.mime.starts_with("image/");
}

} // namespace

ModeleFil::ModeleFil(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] {
        toutesChangees({HeureRole, StatutRole, JourRole, PiecesRole});
    }) {}

void ModeleFil::definirDepot(Depot* depot) {
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        const auto suivre = [this](const auto& champ) {
            abonnements_.push_back(champ.observer([this] { actualiser(); }));
        };
        suivre(depot_->messages());
        suivre(depot_->convs()); // whether it is a group decides the names
        suivre(depot_->medias());
        suivre(depot_->echecsMedias());
    }
    actualiser();
}

void ModeleFil::definirReperes(std::function<Reperes()> reperes) {
    reperes_ = std::move(reperes);
    actualiser();
    toutesChangees({HeureRole, JourRole});
}

void ModeleFil::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

void ModeleFil::definirConv(const QString& conv) {
    if (conv_ == conv)
        return;
    conv_ = conv;
    actualiser();
    emit convChanged();
}

QString ModeleFil::dernier() const {
    return lignes_.empty() ? QString() : enTexte(lignes_.back().m.id);
}

std::vector<ModeleFil::Ligne> ModeleFil::lignesDuDepot() const {
    std::vector<Ligne> lignes;
    if (!depot_)
        return lignes;
    const std::string conv = conv_.toStdString();
    const auto fil = depot_->messages()->find(conv);
    if (fil == depot_->messages()->end())
        return lignes;
    const auto record = depot_->trouverConv(conv);
    const bool groupe = record && record->group;
    const auto& medias = *depot_->medias();
    const auto& echecs = *depot_->echecsMedias();

    JoursCivils jours(reperes_().fuseau);
    std::optional<std::int32_t> jourPrecedent;
    const Msg* precedent = nullptr;
    lignes.reserve(fil->second.size());
    for (const Msg& m : fil->second) {
        Ligne ligne{.m = m};
        const auto jour = jours.jour(m.time);
        // A day the calendar cannot tell gets its own label rather than none.
        ligne.jour = !precedent || !jour || jour != jourPrecedent;
        if (groupe && !m.fromMe && !(precedent && precedent->sender == m.sender))
            ligne.nom = m.sender;
        for (const Piece& piece : m.attachments) {
            const auto chemin = medias.find(piece.mediaId);
            ligne.medias.push_back({chemin == medias.end() ? std::string() : chemin->second,
                                    echecs.contains(piece.mediaId)});
        }
        jourPrecedent = jour;
        precedent = &m;
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

void ModeleFil::actualiser() {
    const QString avant = dernier();
    synchroniser(lignes_, lignesDuDepot(),
                 [](const Ligne& ligne) -> std::string_view { return ligne.m.id; });
    if (dernier() != avant)
        emit dernierChanged();
}

double ModeleFil::proportion(const Piece& piece) {
    if (piece.w < 1 || piece.h < 1)
        return proportionParDefaut;
    return std::clamp(double(piece.w) / double(piece.h), proportionMin, proportionMax);
}

QString ModeleFil::libelleFichier(const Piece& piece) {
    if (piece.name.empty())
        return enTexte(traduire("📎 Pièce jointe"));
    return QStringLiteral("📎 ") + enTexte(piece.name);
}

QVariantList ModeleFil::pieces(const Ligne& ligne) const {
    QVariantList resultat;
    for (std::size_t rang = 0; rang < ligne.m.attachments.size(); ++rang) {
        const Piece& piece = ligne.m.attachments[rang];
        resultat.append(QVariantMap{{QStringLiteral("mediaId"), enTexte(piece.mediaId)},
                                    {QStringLiteral("image"), estImage(piece)},
                                    {QStringLiteral("libelle"), libelleFichier(piece)},
                                    {QStringLiteral("proportion"), proportion(piece)},
                                    {QStringLiteral("chemin"), enTexte(ligne.medias[rang].chemin)},
                                    {QStringLiteral("echec"), ligne.medias[rang].echec}});
    }
    return resultat;
}

int ModeleFil::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lignes_.size());
}

QVariant ModeleFil::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Ligne& ligne = lignes_[std::size_t(index.row())];
    const Msg& m = ligne.m;
    switch (role) {
    case IdRole:
        return enTexte(m.id);
    case TexteRole:
        if (!m.text.empty())
            return enTexte(m.text);
        return m.attachments.empty() ? QStringLiteral("…") : QString();
    case DeMoiRole:
        return m.fromMe;
    case HeureRole:
        return enTexte(heureMessage(m.time, Langue::partagee(), reperes_()));
    case StatutRole:
        if (m.status == statutEchec)
            return enTexte(traduire("Échec"));
        return m.enAttente() ? enTexte(traduire("Envoi…")) : QString();
    case EchecRole:
        return m.status == statutEchec;
    case JourRole:
        return ligne.jour ? enTexte(jourSeparateur(m.time, Langue::partagee(), reperes_()))
                          : QString();
    case NomRole:
        return enTexte(ligne.nom);
    case PiecesRole:
        return pieces(ligne);
    case ReactionsRole: {
        std::string emojis;
        for (const Reaction& reaction : m.reactions)
            emojis += reaction.emoji;
        return enTexte(emojis);
    }
    }
    return {};
}

QHash<int, QByteArray> ModeleFil::roleNames() const {
    return {{IdRole, "identifiant"},     {TexteRole, "texte"},   {DeMoiRole, "deMoi"},
            {HeureRole, "heure"},        {StatutRole, "statut"}, {EchecRole, "echec"},
            {JourRole, "jour"},          {NomRole, "nom"},       {PiecesRole, "pieces"},
            {ReactionsRole, "reactions"}};
}

const Piece* ModeleFil::trouverPiece(const QString& mediaId) const {
    const std::string id = mediaId.toStdString();
    for (const Ligne& ligne : lignes_)
        for (const Piece& piece : ligne.m.attachments)
            if (piece.mediaId == id)
                return &piece;
    return nullptr;
}

void ModeleFil::demanderMedia(const QString& mediaId) {
    if (const Piece* piece = trouverPiece(mediaId); piece && depot_)
        depot_->demanderMedia(Piece(*piece));
}

void ModeleFil::reessayerMedia(const QString& mediaId) {
    if (const Piece* piece = trouverPiece(mediaId); piece && depot_)
        depot_->reessayerMedia(Piece(*piece));
}

} // namespace causoir
