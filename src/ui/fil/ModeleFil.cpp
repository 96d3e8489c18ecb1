/*
 * Keeps the rows of one conversation's thread in step with the store and answers the view's roles
 * from them. A changed thread goes through `actualiser`, which narrows the change to a span; a new
 * store, conversation, group flag or set of references goes through `reconstruire`, which takes
 * the whole thread. Both end in `remplacer`, which builds rows with `ligneDe`, each from its
 * message and the row before it, then settles the links with the neighbours. The media counts move
 * with the rows, so that `suivreMedias` can skip notices about media no row shows.
 */
#include "ModeleFil.hpp"

#include "JoursCivils.hpp"
#include "localization/Traduction.hpp"
#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <QVariantMap>
#include <algorithm>
#include <utility>

namespace causoir {

namespace {

// Matched byte for byte in `data`, whereas `livraison` ignores the case of ASCII letters.
constexpr std::string_view statutEchec = "ÉCHEC";
constexpr double proportionParDefaut = 4.0 / 3.0;
constexpr double proportionMin = 0.4;
constexpr double proportionMax = 2.5;
// The longest pause between two messages of one group.
constexpr std::int64_t ecartGroupeMs = 5 * 60'000;

// ASCII letters in upper case: the server's statuses come in any case.
std::string majuscules(std::string texte) {
    // Bytes outside a to z pass unchanged, so the UTF-8 bytes of an accented letter stay whole.
    for (char& c : texte)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return texte;
}

bool estImage(const Piece& piece) {
    return piece.mime.starts_with("image/");
}

} // namespace

ModeleFil::ModeleFil(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] {
        // The roles whose text depends on the language; the attachments are among them for the
        // label of a file without a name.
        toutesChangees({HeureRole, StatutRole, JourRole, PiecesRole});
    }) {}

void ModeleFil::definirDepot(Depot* depot) {
    // Dropped first, so that the list only holds subscriptions to the store now followed.
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        abonnements_.push_back(depot_->messages().observerCles([this](const ClesChangees& cles) {
            if (cles.contient(convId_))
                actualiser(cles.etendue(convId_));
        }));
        // Whether it is a group decides the names.
        abonnements_.push_back(depot_->convs().observerCles([this](const ClesChangees& cles) {
            // Other changes of the record leave the rows alone: of its fields they depend on the
            // group flag only.
            if (cles.contient(convId_) && estGroupe() != groupe_)
                reconstruire();
        }));
        // A path that arrives and a request that fails both change what an attachment shows, so
        // one handler serves both tables.
        const auto suivre = [this](const ClesChangees& cles) { suivreMedias(cles); };
        abonnements_.push_back(depot_->medias().observerCles(suivre));
        abonnements_.push_back(depot_->echecsMedias().observerCles(suivre));
    }
    // Also needed without a store: `filDuDepot` then gives null and the rows are emptied.
    reconstruire();
}

void ModeleFil::definirReperes(std::function<Reperes()> reperes) {
    reperes_ = std::move(reperes);
    reconstruire();
    // `data` makes these texts from the references at each read and the rows do not hold them, so
    // a row can come out equal and still show another text.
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
    convId_ = conv.toStdString();
    reconstruire();
    emit convChanged();
}

QString ModeleFil::dernier() const {
    return lignes_.empty() ? QString() : enTexte(lignes_.back().m.id);
}

// The pointer leads into the store's own map: use it at once and do not keep it across a change.
const Fil* ModeleFil::filDuDepot() const {
    if (!depot_)
        return nullptr;
    const auto fil = depot_->messages()->find(convId_);
    return fil == depot_->messages()->end() ? nullptr : &fil->second;
}

bool ModeleFil::estGroupe() const {
    const auto record = depot_ ? depot_->trouverConv(convId_) : std::nullopt;
    return record && record->group;
}

void ModeleFil::reconstruire() {
    groupe_ = estGroupe();
    // `ligneDe` reads both the group flag and this calendar, so they are renewed before any row is
    // built. The calendar keeps the zone it was built with until the next rebuild.
    jours_ = std::make_unique<JoursCivils>(reperes_().fuseau);
    const Fil* fil = filDuDepot();
    const QString avant = dernier();
    remplacer(0, lignes_.size(), fil ? *fil : Fil{}, fil ? fil->size() : 0);
    if (dernier() != avant)
        emit dernierChanged();
}

void ModeleFil::actualiser(const std::optional<Etendue>& etendue) {
    static const Fil aucun;
    const Fil* tenu = filDuDepot();
    const Fil& fil = tenu ? *tenu : aucun;
    const std::size_t tenues = lignes_.size();
    const std::size_t commun = std::min(tenues, fil.size());
    // A span that does not fit the rows (they were built after the change) says nothing.
    const bool dansLaPortee = etendue && etendue->debut <= etendue->finAvant &&
                              etendue->debut <= etendue->finApres && etendue->finAvant <= tenues &&
                              tenues - etendue->finAvant + etendue->finApres == fil.size();
    // The rows outside the span are taken as equal without comparing them. With 10 rows, a thread
    // of 11 and a span of debut 10, finAvant 10, finApres 11, `debut` is 10 and `fin` 0: both
    // loops stop at once and one row is built. Without a usable span, the comparison starts from
    // both ends.
    std::size_t debut = dansLaPortee ? etendue->debut : 0;
    std::size_t fin = dansLaPortee ? tenues - etendue->finAvant : 0;
    while (debut + fin < commun && lignes_[debut].m == fil[debut])
        ++debut;
    // The bound on `debut + fin` keeps the common start and end from overlapping in the shorter
    // list. If 5 rows lose their third message, `debut` stops at 2 and `fin` at 2, so [2, 3) is
    // replaced by nothing.
    while (debut + fin < commun && lignes_[tenues - 1 - fin].m == fil[fil.size() - 1 - fin])
        ++fin;
    const QString avant = dernier();
    remplacer(debut, tenues - fin, fil, fil.size() - fin);
    if (dernier() != avant)
        emit dernierChanged();
}

// Rows [debut, fin) become those of fil[debut, finFil); the row after them is told again
// what comes before it.
void ModeleFil::remplacer(std::size_t debut, std::size_t fin, const Fil& fil, std::size_t finFil) {
    std::vector<Ligne> nouvelles;
    // Required, not just faster: `precedente` points into this vector, and a reallocation would
    // leave it dangling. `finFil` must not be below `debut`, or the unsigned difference wraps
    // round.
    nouvelles.reserve(finFil - debut);
    const Ligne* precedente = debut > 0 ? &lignes_[debut - 1] : nullptr;
    for (std::size_t rang = debut; rang < finFil; ++rang) {
        nouvelles.push_back(ligneDe(fil[rang], precedente));
        compterMedias(nouvelles.back(), 1);
        // Whether a row's group goes on is known only once the next row is built.
        if (rang > debut)
            nouvelles[rang - debut - 1].groupeApres = nouvelles.back().groupeAvant;
        precedente = &nouvelles.back();
    }
    // Counted out after the new rows are counted in, so a media in both keeps its entry (1, 2,
    // then 1), and before `synchroniser`, while the old rows are still held.
    for (std::size_t rang = debut; rang < fin; ++rang)
        compterMedias(lignes_[rang], -1);
    // The row after them, told what now comes before it; the new rows come in knowing whether
    // it carries their group on, so that none of them changes height once shown.
    std::optional<Ligne> suivante;
    if (fin < lignes_.size()) {
        // Built before `synchroniser` runs, because `precedente` points into rows that it takes
        // over or shifts. Its own `groupeApres` depends only on what follows it, so it is carried
        // over.
        suivante = ligneDe(lignes_[fin].m, precedente);
        suivante->groupeApres = lignes_[fin].groupeApres;
        if (!nouvelles.empty())
            nouvelles.back().groupeApres = suivante->groupeAvant;
    }
    synchroniser(lignes_, debut, fin, std::move(nouvelles),
                 [](const Ligne& ligne) -> std::string_view { return ligne.m.id; });
    // The row that stood at `fin` now stands at `finFil`, since the new rows fill [debut, finFil).
    if (suivante)
        changerLigne(lignes_, finFil, std::move(*suivante));
    // Whether a group goes on past them changes the rows on either side of the new ones.
    for (const std::size_t rang : {debut, finFil})
        if (rang > 0 && rang <= lignes_.size())
            modifierLigne(lignes_, rang - 1, [&](Ligne& ligne) {
                const bool apres = rang < lignes_.size() && lignes_[rang].groupeAvant;
                // Stores the new flag and answers whether it differs from the old one. When no row
                // was added, both places are the same and the second pass finds nothing to change.
                return std::exchange(ligne.groupeApres, apres) != apres;
            });
}

ModeleFil::Ligne ModeleFil::ligneDe(const Msg& m, const Ligne* precedente) const {
    Ligne ligne{.m = m, .jourCivil = jours_->jour(m.time)};
    // A day the calendar cannot tell gets its own label rather than none.
    ligne.jour = !precedente || !ligne.jourCivil || ligne.jourCivil != precedente->jourCivil;
    // Only a change of sender brings the name: a new day or a long pause between two messages of
    // one sender does not repeat it.
    if (groupe_ && !m.fromMe && !(precedente && precedente->m.sender == m.sender))
        ligne.nom = m.sender;
    // Uses `jour` as settled above: no label means the same known day as the row before.
    ligne.groupeAvant = precedente && groupes(precedente->m, m, !ligne.jour);
    ligne.medias = mediasDe(m);
    return ligne;
}

std::vector<ModeleFil::Media> ModeleFil::mediasDe(const Msg& m) const {
    std::vector<Media> resultat;
    if (m.attachments.empty() || !depot_)
        return resultat;
    const auto& medias = *depot_->medias();
    const auto& echecs = *depot_->echecsMedias();
    // One entry per attachment, in the same order and with an empty path when the store has none,
    // because `pieces` pairs the two lists by index.
    for (const Piece& piece : m.attachments) {
        const auto chemin = medias.find(piece.mediaId);
        resultat.push_back({chemin == medias.end() ? std::string() : chemin->second,
                            echecs.contains(piece.mediaId)});
    }
    return resultat;
}

void ModeleFil::compterMedias(const Ligne& ligne, int pas) {
    // A new key starts from 0, and a count back at 0 is erased, so that `contains` in
    // `suivreMedias` means that a row shows the media. A media attached twice counts twice.
    for (const Piece& piece : ligne.m.attachments)
        if (const auto compte = medias_[piece.mediaId] += pas; compte == 0)
            medias_.erase(piece.mediaId);
}

void ModeleFil::suivreMedias(const ClesChangees& cles) {
    if (!cles.toutes() && std::ranges::none_of(cles.cles(), [this](const auto& cle) {
            return medias_.contains(cle);
        }))
        return;
    std::size_t rang = 0;
    for (auto ligne = lignes_.begin(); ligne != lignes_.end(); ++ligne, ++rang)
        if (!ligne->m.attachments.empty())
            modifierLigne(lignes_, rang, [this](Ligne& tenue) {
                auto medias = mediasDe(tenue.m);
                // A row whose media come out the same reports no change.
                if (medias == tenue.medias)
                    return false;
                tenue.medias = std::move(medias);
                return true;
            });
}

bool ModeleFil::groupes(const Msg& avant, const Msg& apres, bool memeJour) {
    // The pause is measured between neighbours, so a group as a whole may last longer: messages at
    // 10:00, 10:05 and 10:10 form one, as exactly five minutes still counts. A time earlier than
    // the previous one breaks the group.
    return memeJour && avant.fromMe == apres.fromMe && avant.sender == apres.sender &&
           avant.systeme.empty() && apres.systeme.empty() && apres.time >= avant.time &&
           apres.time - avant.time <= ecartGroupeMs;
}

QString ModeleFil::livraison(const Msg& m) {
    if (!m.fromMe || m.enAttente())
        return {};
    const std::string statut = majuscules(m.status);
    if (statut == "SENT")
        return QStringLiteral("envoye");
    if (statut == "DELIVERED")
        return QStringLiteral("distribue");
    if (statut == "READ" || statut == "SEEN")
        return QStringLiteral("lu");
    // A failed sending shows no delivery state either, nor does a status not listed above.
    return {};
}

double ModeleFil::proportion(const Piece& piece) {
    // Also keeps a height of zero out of the division.
    if (piece.w < 1 || piece.h < 1)
        return proportionParDefaut;
    // For example, 1080 by 1920 gives 0.5625, while 3000 by 500 gives 6 and is brought down to
    // 2.5.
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
                                    {QStringLiteral("nom"), enTexte(piece.name)},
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
    // Rejects invalid, foreign and out-of-range indexes, so the row can be used below without
    // another check.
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
        // Tested before `enAttente`, so a failure wins over a pending state.
        if (m.status == statutEchec)
            return enTexte(traduire("Échec"));
        return m.enAttente() ? enTexte(traduire("Envoi…")) : QString();
    case EchecRole:
        return m.status == statutEchec;
    case JourRole:
        // The row only holds whether a label is due; its wording is judged against the references
        // at the time of the read.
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
    case SystemeRole:
        return !m.systeme.empty();
    case GroupeAvantRole:
        return ligne.groupeAvant;
    case GroupeApresRole:
        return ligne.groupeApres;
    case LivraisonRole:
        return livraison(m);
    }
    return {};
}

QHash<int, QByteArray> ModeleFil::roleNames() const {
    // Delegates reach the roles by these names, so renaming one breaks the QML that uses it
    // without any C++ error.
    return {{IdRole, "identifiant"},
            {TexteRole, "texte"},
            {DeMoiRole, "deMoi"},
            {HeureRole, "heure"},
            {StatutRole, "statut"},
            {EchecRole, "echec"},
            {JourRole, "jour"},
            {NomRole, "nom"},
            {PiecesRole, "pieces"},
            {ReactionsRole, "reactions"},
            {SystemeRole, "systeme"},
            {GroupeAvantRole, "groupeAvant"},
            {GroupeApresRole, "groupeApres"},
            {LivraisonRole, "livraison"}};
}

const Piece* ModeleFil::trouverPiece(const QString& mediaId) const {
    const std::string id = mediaId.toStdString();
    // The first match in thread order wins. The pointer leads into a held row and is good only
    // until the rows change.
    for (const Ligne& ligne : lignes_)
        for (const Piece& piece : ligne.m.attachments)
            if (piece.mediaId == id)
                return &piece;
    return nullptr;
}

void ModeleFil::demanderMedia(const QString& mediaId) {
    // The store gets a copy, so that a change of the rows during the call cannot take the piece
    // away from under it.
    if (const Piece* piece = trouverPiece(mediaId); piece && depot_)
        depot_->demanderMedia(Piece(*piece));
}

void ModeleFil::reessayerEnvoi(const QString& id) {
    if (depot_)
        depot_->reessayerEnvoi(convId_, id.toStdString());
}

void ModeleFil::reessayerMedia(const QString& mediaId) {
    // Copied for the same reason as in `demanderMedia`.
    if (const Piece* piece = trouverPiece(mediaId); piece && depot_)
        depot_->reessayerMedia(Piece(*piece));
}

} // namespace causoir
