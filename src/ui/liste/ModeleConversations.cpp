/*
 * Turns the store's conversations into sorted rows and keeps them in step with it. A new store,
 * filter or search text, or a change of a field such as the pins, goes through actualiser, which
 * builds the whole list and hands it to synchroniser. Changes of named conversations go through
 * replacer, and those of named pictures through suivreAvatars. These short paths rely on two
 * members that must agree: lignes_, sorted by Cle::avant, and montrees_, which holds the present
 * key of each shown row. data() reads names, previews and dates from the store through the row's
 * key.
 */
#include "ModeleConversations.hpp"

#include "ui/DepotQml.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <algorithm>
#include <bit>
#include <functional>

namespace causoir {

namespace {

// Spreads every bit of a value over the whole word, so that fingerprints of close values differ
// everywhere.
std::uint64_t brasser(std::uint64_t valeur) {
    // Each step can be undone (a shifted xor, or a product by an odd number modulo 2^64), so two
    // different values never give the same result.
    valeur = (valeur ^ (valeur >> 30)) * 0xbf58476d1ce4e5b9;
    valeur = (valeur ^ (valeur >> 27)) * 0x94d049bb133111eb;
    return valeur ^ (valeur >> 31);
}

class Empreinte {
public:
    Empreinte& operator<<(std::uint64_t valeur) {
        // The former state is mixed in with each value, so the order in which values are added
        // counts.
        valeur_ = brasser(std::rotl(valeur_, 23) ^ brasser(valeur));
        return *this;
    }
    Empreinte& operator<<(std::string_view texte) {
        // The length goes in before the hash, so where one text ends and the next begins counts
        // too. std::hash is only sure to be steady within one run: fingerprints are for comparing
        // in memory, not for saving.
        return *this << texte.size() << std::hash<std::string_view>{}(texte);
    }
    std::uint64_t valeur() const { return valeur_; }

private:
    std::uint64_t valeur_ = 0;
};

} // namespace

ModeleConversations::ModeleConversations(QObject* parent)
    : ModeleParId(parent)
    , langue_([this] {
        // The two roles whose text depends on the language. The fingerprint covers the stored data
        // and not these texts, so the views must be told here.
        toutesChangees({ApercuRole, HeureRole});
    }) {
    // nombre reads rowCount(), so it follows the signals that can change the count; a row move
    // keeps it and needs no connection.
    connect(this, &QAbstractItemModel::rowsInserted, this, &ModeleConversations::nombreChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ModeleConversations::nombreChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ModeleConversations::nombreChanged);
}

void ModeleConversations::definirDepot(Depot* depot) {
    // The old subscriptions go before the pointer changes, because their callbacks read depot_.
    abonnements_.clear();
    depot_ = depot;
    if (depot_) {
        abonnements_.push_back(
            depot_->convs().observerCles([this](const ClesChangees& cles) { suivreConvs(cles); }));
        abonnements_.push_back(depot_->avatars().observerCles(
            [this](const ClesChangees& cles) { suivreAvatars(cles); }));
        // These fields can change which rows show, their order or their flags for many
        // conversations at once, so each of them leads to a full reading.
        const auto suivre = [this](const auto& champ) {
            abonnements_.push_back(champ.observer([this] { actualiser(); }));
        };
        suivre(depot_->services());
        suivre(depot_->epingles());
        suivre(depot_->archivesCausoir());
        suivre(depot_->privees());
        suivre(depot_->spam());
        suivre(depot_->cacherApresJours());
        suivre(depot_->sourdine());
    }
    actualiser();
}

void ModeleConversations::definirReperes(std::function<Reperes()> reperes) {
    // Must hold a callable function: data() calls it with no test for an empty one. Only the dates
    // depend on it.
    reperes_ = std::move(reperes);
    toutesChangees({HeureRole});
}

void ModeleConversations::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    definirDepot(depot ? &depot->depot() : nullptr);
    emit depotChanged();
}

void ModeleConversations::definirFiltre(const QString& filtre) {
    if (filtre_ == filtre)
        return;
    filtre_ = filtre;
    // The rows are set before the signal, so a handler of filtreChanged already sees the filtered
    // list.
    actualiser();
    emit filtreChanged();
}

void ModeleConversations::definirRecherche(const QString& recherche) {
    if (recherche_ == recherche)
        return;
    recherche_ = recherche;
    actualiser();
    emit rechercheChanged();
}

FiltreListe ModeleConversations::filtreDepuis(const QString& texte) {
    if (texte == QLatin1String("groupes"))
        return FiltreListe::groupes();
    if (const auto service = Service::depuisNom(texte.toStdString()))
        return FiltreListe::pour(*service);
    return FiltreListe::tout();
}

bool ModeleConversations::Cle::avant(const Cle& a, const Cle& b) {
    // The store's order breaks ties between equal places. Two rows that share a place thus still
    // have a definite order, which the binary search of rangDe needs to land on the right one.
    if (PlaceListe::avant(a.place, b.place))
        return true;
    return !PlaceListe::avant(b.place, a.place) && Conversations::Place::avant(a.tenue, b.tenue);
}

std::uint64_t ModeleConversations::empreinteDe(const Conv& conv, std::string_view avatar) {
    Empreinte empreinte;
    // Whatever data() shows from the conversation or its picture must be counted here, or a change
    // of it would go unseen by the views. The flags take one bit each: from the user and in a
    // group, with nothing else set, gives 1 + 4 = 5. The pin and the mute are separate fields of
    // the row, compared on their own.
    empreinte << conv.id << conv.name << conv.preview << conv.color << avatar
              << std::uint64_t(conv.time) << std::uint64_t(conv.mentions)
              << std::uint64_t(conv.fromMe | conv.unread << 1 | conv.group << 2 |
                               conv.readOnly << 3 | conv.archived << 4 | conv.large << 5);
    return empreinte.valeur();
}

std::string_view ModeleConversations::avatarDe(const std::string& id) const {
    const auto& avatars = *depot_->avatars();
    const auto avatar = avatars.find(id);
    // The result is a view into the store's table, so it is to be used at once and not kept across
    // a change of the pictures.
    return avatar == avatars.end() ? std::string_view() : avatar->second;
}

std::optional<ModeleConversations::Ligne>
ModeleConversations::ligneDe(const Conversations::Place& tenue, const Conv& conv) const {
    // Uses the filter and search that actualiser last converted. No place means that they leave
    // this conversation out.
    const auto place = depot_->placeDans(filtreDepot_, tenue.service, conv, rechercheDepot_);
    if (!place)
        return std::nullopt;
    return Ligne{.id = conv.id,
                 .cle = {*place, tenue},
                 .empreinte = empreinteDe(conv, avatarDe(conv.id)),
                 .epinglee = place->epinglee(),
                 .sourdine = depot_->enSourdine(conv.id)};
}

std::size_t ModeleConversations::rangDe(const Cle& cle) const {
    // Gives the first row that is not before the key: the row itself when the key is shown, or
    // else the rank at which to insert it.
    return lignes_.premierNonAvant([&](const Ligne& ligne) { return Cle::avant(ligne.cle, cle); });
}

void ModeleConversations::actualiser() {
    // Converted once and kept, since replacer later places single rows with the same filter and
    // search.
    filtreDepot_ = filtreDepuis(filtre_);
    rechercheDepot_ = RechercheListe(recherche_.toStdString());
    // Cleared even without a store: the empty list built below then removes the rows that were
    // shown.
    montrees_.clear();
    std::vector<Ligne> lignes;
    if (depot_) {
        const auto& conversations = depot_->conversations();
        for (const auto& [service, liste] : *conversations.champ()) {
            const auto numeros = conversations.numeros(service);
            for (std::size_t position = 0; position < liste.size(); ++position) {
                if (auto ligne = ligneDe({service, numeros[position]}, liste[position])) {
                    // The key is noted before the row is moved away. One identifier may have
                    // several rows, hence a list of keys.
                    montrees_[ligne->id].push_back(ligne->cle);
                    lignes.push_back(std::move(*ligne));
                }
            }
        }
    }
    std::ranges::sort(lignes,
                      [](const Ligne& a, const Ligne& b) { return Cle::avant(a.cle, b.cle); });
    synchroniser(lignes_, std::move(lignes),
                 [](const Ligne& ligne) -> std::string_view { return ligne.id; });
}

void ModeleConversations::suivreConvs(const ClesChangees& cles) {
    if (cles.toutes()) {
        actualiser();
        return;
    }
    // In a set order, so that the views see the same steps for the same change.
    std::vector<std::string> ids(cles.cles().begin(), cles.cles().end());
    std::ranges::sort(ids);
    for (const auto& id : ids)
        replacer(id);
}

void ModeleConversations::replacer(const std::string& id) {
    // The former keys are still those of the rows in lignes_, so they serve to find these rows
    // until each is moved or removed.
    std::vector<Cle> anciennes;
    if (const auto montree = montrees_.find(id); montree != montrees_.end())
        anciennes = std::move(montree->second);
    // Optional, so that a row already given out can be emptied without shifting the others.
    std::vector<std::optional<Ligne>> nouvelles;
    std::vector<Cle> cles;
    const auto& conversations = depot_->conversations();
    for (const auto& tenue : conversations.places(id))
        if (auto ligne = ligneDe(tenue, conversations.conv(tenue))) {
            cles.push_back(ligne->cle);
            nouvelles.push_back(std::move(ligne));
        }
    // A conversation keeps its row while it stays in its service's list.
    for (const Cle& ancienne : anciennes) {
        // Old and new rows are paired by service, each new one once. With old rows in services A
        // and B and a new one in B alone, A's row is removed and B's is moved; with an old row in
        // A and new ones in A and B, A's is moved and B's inserted.
        const auto meme = std::ranges::find_if(nouvelles, [&](const auto& ligne) {
            return ligne && ligne->cle.tenue.service == ancienne.tenue.service;
        });
        if (meme == nouvelles.end()) {
            // The rank is searched afresh each time, as the steps before may have shifted the
            // rows.
            retirerLigne(lignes_, rangDe(ancienne));
            continue;
        }
        deplacerVers(ancienne, std::move(**meme));
        meme->reset();
    }
    for (auto& ligne : nouvelles)
        if (ligne) {
            const auto rang = rangDe(ligne->cle);
            insererLigne(lignes_, rang, std::move(*ligne));
        }
    // No empty list stays behind, so an identifier found in montrees_ has at least one row.
    if (cles.empty())
        montrees_.erase(id);
    else
        montrees_[id] = std::move(cles);
}

void ModeleConversations::deplacerVers(const Cle& ancienne, Ligne ligne) {
    const std::size_t rang = rangDe(ancienne);
    const std::size_t place = rangDe(ligne.cle);
    // Both ranks are counted with the old row still in the list. A new key that falls just before
    // or just after that row leaves it where it is.
    if (place == rang || place == rang + 1) {
        changerLigne(lignes_, rang, std::move(ligne));
        return;
    }
    // Once the row is lifted out, those below it move up by one. From rank 2 to place 5, rows 3
    // and 4 come before it, so it ends at 4; from rank 5 to place 2, it ends at 2.
    const std::size_t destination = place > rang ? place - 1 : place;
    // Between these two calls the row still has its old key at its new rank, so the list is not
    // sorted and rangDe must not be called.
    deplacerLigne(lignes_, rang, destination);
    changerLigne(lignes_, destination, std::move(ligne));
}

void ModeleConversations::suivreAvatars(const ClesChangees& cles) {
    if (cles.toutes()) {
        actualiser();
        return;
    }
    const auto& conversations = depot_->conversations();
    for (const auto& id : cles.cles()) {
        const auto montree = montrees_.find(id);
        if (montree == montrees_.end())
            continue;
        const auto avatar = avatarDe(id);
        // A picture plays no part in the key, so the rows stay in place and montrees_ stays as it
        // is.
        for (const Cle& cle : montree->second)
            modifierLigne(lignes_, rangDe(cle), [&](Ligne& ligne) {
                const Conv* conv = conversations.trouver(ligne.cle.tenue);
                const auto empreinte = conv ? empreinteDe(*conv, avatar) : ligne.empreinte;
                // An equal fingerprint reports no change for this row.
                if (ligne.empreinte == empreinte)
                    return false;
                ligne.empreinte = empreinte;
                return true;
            });
    }
}

int ModeleConversations::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lignes_.size());
}

QVariant ModeleConversations::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Ligne& ligne = lignes_[std::size_t(index.row())];
    // These roles need only the row or its identifier, so they still answer when the conversation
    // has left the store.
    switch (role) {
    case IdRole:
        return enTexte(ligne.id);
    case EpingleeRole:
        return ligne.epinglee;
    case SourdineRole:
        return ligne.sourdine;
    case AvatarRole:
        return enTexte(avatarDe(ligne.id));
    case ServiceRole:
        return enTexte(Service::pourId(ligne.id).nom());
    }
    // A row whose conversation left the store shows nothing until the model hears of it. Rows
    // exist only while there is a store.
    const Conv* trouvee = depot_->conversations().trouver(ligne.cle.tenue);
    if (!trouvee)
        return {};
    const Conv& conv = *trouvee;
    switch (role) {
    case NomRole:
        return nomAffiche(conv);
    case ApercuRole:
        return apercu(conv);
    case HeureRole:
        return enTexte(dateLigne(conv.time, Langue::partagee(), reperes_()));
    case NonLuRole:
        return conv.unread;
    case PastilleRole:
        // A conversation already read but with 2 mentions has the badge while nonLu is false.
        return conv.unread || conv.mentions > 0;
    case GroupeRole:
        return conv.group;
    case CouleurRole:
        return couleurConv(conv);
    case InitialesRole:
        return initialesConv(conv);
    }
    return {};
}

QHash<int, QByteArray> ModeleConversations::roleNames() const {
    return {{IdRole, "identifiant"},      {NomRole, "nom"},
            {ApercuRole, "apercu"},       {HeureRole, "heure"},
            {NonLuRole, "nonLu"},         {PastilleRole, "pastille"},
            {EpingleeRole, "epinglee"},   {SourdineRole, "sourdine"},
            {GroupeRole, "groupe"},       {CouleurRole, "couleur"},
            {InitialesRole, "initiales"}, {AvatarRole, "avatar"},
            {ServiceRole, "service"}};
}

} // namespace causoir
