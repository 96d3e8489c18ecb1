// The list screen's rows, chips and error, following the store.
#include "ui/liste/ModeleConversations.hpp"

#include "VerificationModele.hpp"
#include "localization/LangueTemporaire.hpp"
#include "store/BancDepot.hpp"
#include "ui/DepotQml.hpp"
#include "ui/liste/ModeleFiltres.hpp"

#include <QColor>
#include <QSignalSpy>
#include <memory>
#include <random>

namespace causoir {
namespace {

// Durations are in milliseconds, the unit of the store's clock and of the times in events, so they
// can be added to either as they are.
constexpr std::int64_t heure = 3'600'000;
constexpr std::int64_t jour = 24 * heure;

// Two services with conversations; the store's clock is 2023-11-14 22:13:20 UTC.
class ModeleConversationsTest : public ::testing::Test {
protected:
    // The services come first, then their lists, then the marks, and the model is given the store
    // last, so it starts on a full list. Each test begins with four rows: the large messenger
    // conversation "5" is in the store but not under "tout".
    ModeleConversationsTest() {
        banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger"}});
        // Conversation 3 gathers the special cases: it is the oldest, a group, mentioned without
        // being unread, and its colour lacks a digit. Conversation 2 has an empty name and no
        // colour.
        lister("signal", R"([
            {"id": "1", "name": "Léa Roy", "preview": "ok", "from_me": true, "time": T-1h,
             "color": "#E91E63"},
            {"id": "2", "name": "", "preview": "salut", "unread": true, "time": T-2h},
            {"id": "3", "name": "Famille Tremblay", "group": true, "mentions": 2,
             "time": T-3j, "color": "E91E6"}])");
        lister("messenger", R"([{"id": "4", "name": "Julien", "time": T-30m},
            {"id": "5", "name": "Club", "group": true, "large": true, "time": T-30m}])");
        // The pin lifts s:3, the oldest of all, to the first row. Its value of 0 under "sourdine"
        // still counts as muted, as the row test checks.
        banc.marques(R"({"epingles": ["s:3"], "sourdine": {"s:3": 0}})");
        // The model takes its clock and time zone from the test, so the hours it writes do not
        // depend on the machine that runs it.
        modele.definirReperes([this] { return Reperes{banc.maintenant, "UTC"}; });
        modele.definirDepot(banc.depot.get());
    }

    // Sends a service's whole conversation list, which takes the place of the one before; "[]"
    // empties it. The T-… marks stand unquoted in the text so that it becomes valid JSON once they
    // are numbers: with the clock at 1700000000000, T-1h becomes 1699996400000.
    void lister(const std::string& svc, std::string items) {
        const std::vector<std::pair<std::string, std::int64_t>> decalages{
            {"T-1h", heure}, {"T-2h", 2 * heure}, {"T-3j", 3 * jour}, {"T-30m", heure / 2}};
        // Each search starts again from the beginning and ends because the digits put in contain
        // no mark. T-3j and T-30m begin alike but neither contains the other, so the order of the
        // table does not matter.
        for (const auto& [cle, decalage] : decalages)
            for (auto position = items.find(cle); position != std::string::npos;
                 position = items.find(cle))
                items.replace(position, cle.size(), std::to_string(banc.maintenant - decalage));
        banc.evenement(svc, R"({"ev": "conversations", "items": )" + items + "}");
    }

    QVariant role(int rang, int role) const { return modele.data(modele.index(rang), role); }
    // Reads the rows through data(), as a view does, so the order compared is the one the model
    // shows and not the store's own.
    QStringList ids() const {
        QStringList resultat;
        for (int rang = 0; rang < modele.rowCount(); ++rang)
            resultat.append(role(rang, ModeleConversations::IdRole).toString());
        return resultat;
    }

    // Declared first, so French is in force before the store and the model are built and stays
    // until both are gone.
    LangueTemporaire francais{"fr"};
    BancDepot banc;
    // Declared after the store whose raw pointer it receives, so that it is destroyed before it.
    ModeleConversations modele;
};

TEST_F(ModeleConversationsTest, LignesDansLOrdreAvecCeQuElleMontrent) {
    using R = ModeleConversations::Roles;
    // The pinned row comes first in spite of its age of three days, then the others from the
    // newest: 30 minutes, one hour, two hours. The large conversation "5", also 30 minutes old, is
    // missing.
    ASSERT_EQ(ids(), (QStringList{"s:3", "m:4", "s:1", "s:2"}));
    struct Attendu {
        int rang;
        int role;
        QVariant valeur;
    };
    // Values follow from the constructor's lists: an hour before 22:13:20 gives "21 h 13", the
    // user's own last message is prefixed with "Moi : ", an empty name shows as "…", and #E91E63
    // is split into its three bytes.
    const std::vector<Attendu> attendus{
        {0, R::NomRole, "Famille Tremblay"},
        {0, R::InitialesRole, "FT"},
        {0, R::EpingleeRole, true},
        {0, R::SourdineRole, true},
        {0, R::GroupeRole, true},
        {0, R::NonLuRole, false},
        {0, R::PastilleRole, true}, // mentioned, though read
        {0, R::ServiceRole, "signal"},
        {1, R::ServiceRole, "messenger"},
        {1, R::EpingleeRole, false},
        {1, R::SourdineRole, false},
        {1, R::PastilleRole, false},
        {2, R::ApercuRole, "Moi : ok"},
        {2, R::HeureRole, "21 h 13"},
        {2, R::CouleurRole, QColor(0xE9, 0x1E, 0x63)},
        {3, R::NomRole, "…"},
        {3, R::ApercuRole, "salut"},
        {3, R::NonLuRole, true},
        {3, R::PastilleRole, true},
        {3, R::AvatarRole, ""},
    };
    for (const auto& [rang, nom, valeur] : attendus)
        EXPECT_EQ(role(rang, nom), valeur) << "row " << rang << " role " << nom;
    // A colour of five digits is no colour: the avatar takes its default.
    EXPECT_FALSE(role(0, R::CouleurRole).isValid());
}

TEST_F(ModeleConversationsTest, SuitLeDepotParDesChangementsPrecis) {
    // It has to be there before the first change, since it compares what the model announces from
    // now on with what the rows show when verifier() is called.
    VerificationModele verification(modele);
    QSignalSpy deplacements(&modele, &QAbstractItemModel::rowsMoved);
    // Qt carries a persistent index along when the model announces a move. A row removed and
    // inserted again, or a reset, would leave it invalid, so it proves that s:2 was truly moved.
    const QPersistentModelIndex sansNom = modele.index(3);

    // A new message brings the oldest unpinned conversation up, after the pinned one.
    banc.evenement("signal", R"({"ev": "message", "item": {"id": "m1", "conv": "2",
        "text": "du nouveau", "time": 1700000000000}})");
    // The message bears the store's present time, later than the 30 minutes of m:4, so s:2 goes
    // from row 3 to row 1 in a single move. The pinned s:3 does not give up its place.
    EXPECT_EQ(ids(), (QStringList{"s:3", "s:2", "m:4", "s:1"}));
    EXPECT_EQ(deplacements.size(), 1);
    EXPECT_EQ(sansNom.row(), 1);
    EXPECT_EQ(sansNom.data(ModeleConversations::ApercuRole), "du nouveau");

    banc.evenement("signal", R"({"ev": "avatar", "conv": "1", "path": "/a/lea.png"})");
    EXPECT_EQ(role(3, ModeleConversations::AvatarRole), "/a/lea.png");
    banc.evenement("messenger", R"({"ev": "conversation", "item": {"id": "6", "name": "Nouveau",
        "time": 1700000000001}})");
    // The new m:6 is one millisecond later than the message of s:2, so it ranks above it; marking
    // s:3 as spam takes away the pinned row that stood before both.
    banc.marques(R"({"spam": {"s:3": 1}})");
    EXPECT_EQ(ids(), (QStringList{"m:6", "s:2", "m:4", "s:1"}));

    // The prefix of the user's own messages is translated, so a change of language must reach rows
    // whose data in the store did not change.
    Langue::partagee().definirChoix("en");
    EXPECT_EQ(role(3, ModeleConversations::ApercuRole), "Me : ok");
    verification.verifier();
}

// A Google identifier is not prefixed: it may read as another service's, separator included.
TEST_F(ModeleConversationsTest, SuitDesIdentifiantsQuiSeConfondent) {
    VerificationModele verification(modele);
    // The expected order is read from the store rather than written out, because several rows may
    // bear the same identifier here.
    const auto idsDuDepot = [this] {
        QStringList attendus;
        for (const Conv& conv : banc.depot->liste(Depot::Filtre::tout()))
            attendus.append(QString::fromStdString(conv.id));
        return attendus;
    };
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "google"}});
    // Google's "s:1" is the same text as the full identifier of Signal's "1" in the next list, so
    // two different conversations share one identifier on screen.
    lister("google", R"([{"id": "s:1", "time": T-30m}])");
    // The second identifier holds the unit separator followed by a digit: a key made by joining an
    // identifier, that separator and a rank could be mistaken for it.
    lister("signal", R"([{"id": "1", "time": T-1h}, {"id": "1\u001f1", "time": T-2h}])");
    EXPECT_EQ(ids(), idsDuDepot());
    // Of the two rows reading "s:1", Google's must go and Signal's must stay.
    lister("google", "[]");
    EXPECT_EQ(ids(), idsDuDepot());
    // One event reorders, adds and changes at once: the identifier with the separator rises to 30
    // minutes, "1" falls back to three days, and "2", absent from the previous list, returns
    // between them.
    lister("signal", R"([{"id": "1\u001f1", "time": T-30m}, {"id": "1", "time": T-3j},
        {"id": "2", "time": T-1h}])");
    EXPECT_EQ(ids(), idsDuDepot());
    verification.verifier();
}

// Keyed changes move single rows; after any sequence of them every filter's rows, searched or
// not, are the store's list, and show what a model built afresh shows. Times repeat, so that ties
// keep the store's order; a Google identifier reads as Signal's.
TEST_F(ModeleConversationsTest, SuitChaqueChangementCommeLaListeDuDepot) {
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "google"}});
    lister("google", R"([{"id": "s:1", "time": T-1h}, {"id": "g1", "time": T-1h},
        {"id": "g2", "time": T-2h, "large": true}])");
    banc.marques(R"({"epingles": ["s:3", "g1"], "cacher_apres_jours": 2})");
    // Filters, and searches that a message ("é 12") or a renaming ("n12") can bring in or out.
    const std::vector<std::pair<QString, QString>> filtres{{"tout", ""},    {"signal", ""},
                                                           {"google", ""},  {"groupes", ""},
                                                           {"tout", "E 1"}, {"groupes", "N1"}};
    // Held by pointer because the models cannot be copied or moved and each verification refers to
    // its own. The verifications are declared second, so they are destroyed before the models they
    // follow.
    std::vector<std::unique_ptr<ModeleConversations>> modeles;
    std::vector<std::unique_ptr<VerificationModele>> verifications;
    for (const auto& [filtre, recherche] : filtres) {
        modeles.push_back(std::make_unique<ModeleConversations>());
        modeles.back()->definirFiltre(filtre);
        modeles.back()->definirRecherche(recherche);
        modeles.back()->definirDepot(banc.depot.get());
        verifications.push_back(std::make_unique<VerificationModele>(*modeles.back()));
    }
    ModeleFiltres puces;
    puces.definirDepot(banc.depot.get());
    VerificationModele verificationPuces(puces);
    // Flattens every role of every row to text. Both sides of a comparison are models of the same
    // class, so their values come out in the same order of roles.
    const auto lignes = [](const QAbstractListModel& suivi) {
        QStringList valeurs;
        for (int rang = 0; rang < suivi.rowCount(); ++rang)
            for (const int role : suivi.roleNames().keys())
                valeurs.append(suivi.data(suivi.index(rang), role).toString());
        return valeurs;
    };

    // A fixed seed lets a failing step be replayed with the same standard library.
    std::mt19937 hasard(20261216);
    // Takes one element at random and returns a copy. The container must not be empty, or size() -
    // 1 would wrap around.
    const auto parmi = [&](const auto& valeurs) {
        return valeurs[std::uniform_int_distribution<std::size_t>(0, valeurs.size() - 1)(hasard)];
    };
    // Signal's "7" is not in the store at the start, so events can also create a conversation.
    // Google's "s:1" collides with Signal's "1".
    const std::vector<std::pair<std::string, std::string>> convs{
        {"signal", "1"},   {"signal", "2"},    {"signal", "3"},
        {"signal", "7"},   {"messenger", "4"}, {"messenger", "5"},
        {"google", "s:1"}, {"google", "g1"},   {"google", "g2"}};
    const std::vector<std::int64_t> temps{banc.maintenant - heure, banc.maintenant - 2 * heure,
                                          banc.maintenant - 3 * jour, banc.maintenant};
    // One event of each kind, on a conversation taken at random.
    const auto evenement = [&](int pas) -> Nouvelle {
        // The reference binds to the copy returned by parmi, which lives as long as the names
        // taken from it.
        const auto& [svc, id] = parmi(convs);
        const auto numero = std::to_string(pas);
        // With four base times, ties are frequent. One number in three shifts the time by as many
        // milliseconds, so that distinct, close times occur too: number 30 gives 30 ms more.
        const auto temp = std::to_string(parmi(temps) + (pas % 3 == 0 ? pas : 0));
        std::string json;
        // Draws out of ten: three for a message, two for a conversation record, one for a
        // deletion, two for an avatar, one for a whole list and one for the marks.
        switch (hasard() % 10) {
        case 0:
        case 1:
        case 2:
            // The text carries the event's number, so "é 120" enters the search "E 1", which
            // ignores case and accents, and a later "é 200" leaves it.
            json = R"({"ev": "message", "item": {"id": "m)" + numero + R"(", "conv": ")" + id +
                   R"(", "text": "é )" + numero + R"(", "time": )" + temp + "}}";
            break;
        case 3:
        case 4:
            // Large comes up one time in four and archived one in six, so conversations pass
            // between the filters or leave them all, while the name "n12" can match the search
            // "N1".
            json = R"({"ev": "conversation", "item": {"id": ")" + id + R"(", "name": "n)" + numero +
                   R"(", "unread": )" + (pas % 2 ? "true" : "false") + R"(, "large": )" +
                   (hasard() % 4 ? "false" : "true") + R"(, "archived": )" +
                   (hasard() % 6 ? "false" : "true") + R"(, "time": )" + temp + "}}";
            break;
        case 5:
            json = R"({"ev": "deleted", "conv": ")" + id + "\"}";
            break;
        case 6:
        case 7:
            json = R"({"ev": "avatar", "conv": ")" + id + R"(", "path": "/a/)" + numero + "\"}";
            break;
        case 8:
            // The service's whole list again: some rows keep their place and change only what
            // they show.
            json = R"({"ev": "conversations", "items": [)";
            // Each conversation of the service is kept about three times in four; those left out
            // disappear from the store's list. The preview has three possible values, so it often
            // stays the same.
            for (const auto& [autreSvc, autreId] : convs)
                if (autreSvc == svc && hasard() % 4)
                    json += R"({"id": ")" + autreId + R"(", "name": "l)" + numero +
                            R"(", "preview": "p)" + std::to_string(hasard() % 3) +
                            R"(", "time": )" + std::to_string(parmi(temps)) + "},";
            // The last item leaves a comma that JSON does not allow. When no item was kept, the
            // text ends with the opening bracket and nothing is removed.
            if (json.back() == ',')
                json.pop_back();
            json += "]}";
            break;
        default:
            // The two sets pin different conversations, and each has a key the other lacks, so
            // going from one to the other changes both the order and the rows present.
            return nouvelle::Marques{
                objetJson(pas % 2 ? R"({"epingles": ["g1", "s:2"], "privees": ["m:5"]})"
                                  : R"({"epingles": ["s:3"], "cacher_apres_jours": 2})")};
        }
        return nouvelle::Evenement{svc, objetJson(json)};
    };
    for (int pas = 0; pas < 400; ++pas) {
        // Some steps are a batch of events, as the connection hands them over.
        std::vector<Nouvelle> lot;
        // Steps 4, 9, 14 and so on send four events at once. Numbers are the step times ten plus
        // the rank, 40 to 43 for step 4, so no two events share one; odd numbers occur in batches
        // only.
        for (int numero = 0; numero < (pas % 5 == 4 ? 4 : 1); ++numero)
            lot.push_back(evenement(pas * 10 + numero));
        banc.depot->appliquerNouvelles(std::move(lot));
        for (std::size_t numero = 0; numero < filtres.size(); ++numero) {
            const ModeleConversations& suivi = *modeles[numero];
            const auto& [filtre, recherche] = filtres[numero];
            QStringList attendus;
            // The store's own filtered and searched list is the reference for the order of the
            // rows; their contents are compared with a new model just after.
            for (const Conv& conv : banc.depot->liste(ModeleConversations::filtreDepuis(filtre),
                                                      RechercheListe(recherche.toStdString())))
                attendus.append(QString::fromStdString(conv.id));
            QStringList montres;
            for (int rang = 0; rang < suivi.rowCount(); ++rang)
                montres.append(
                    suivi.data(suivi.index(rang), ModeleConversations::IdRole).toString());
            ASSERT_EQ(montres, attendus) << "step " << pas << ", " << filtre.toStdString() << ", "
                                         << recherche.toStdString();
            // A model without history, set up in the same order as the followed one: a difference
            // means that the followed one missed or misapplied a change.
            ModeleConversations neuf;
            neuf.definirFiltre(filtre);
            neuf.definirRecherche(recherche);
            neuf.definirDepot(banc.depot.get());
            ASSERT_EQ(lignes(suivi), lignes(neuf)) << "step " << pas;
            // Rows read the store: what the views were told must match what the rows show.
            verifications[numero]->verifier();
            // Stops at the first step where verifier() reported something and names the filter and
            // search; without it the remaining steps would bury the first failure.
            ASSERT_FALSE(HasFailure()) << "step " << pas << ", " << filtre.toStdString() << ", "
                                       << recherche.toStdString();
        }
        ModeleFiltres neuves;
        neuves.definirDepot(banc.depot.get());
        ASSERT_EQ(lignes(puces), lignes(neuves)) << "step " << pas;
        verificationPuces.verifier();
        ASSERT_FALSE(HasFailure()) << "step " << pas;
    }
}

TEST_F(ModeleConversationsTest, ChaqueFiltreMontreSaListe) {
    // "groupes" goes by the large flag: s:3 is a group but stays in the main list, while m:5
    // appears here alone. A known service without conversations gives no row, and an unknown
    // filter falls back to the full list.
    const std::vector<std::pair<QString, QStringList>> cas{
        {"tout", {"s:3", "m:4", "s:1", "s:2"}},
        {"signal", {"s:3", "s:1", "s:2"}},
        {"messenger", {"m:4"}},
        {"groupes", {"m:5"}},
        {"whatsapp", {}},
        {"inconnu", {"s:3", "m:4", "s:1", "s:2"}},
    };
    VerificationModele verification(modele);
    for (const auto& [filtre, attendus] : cas) {
        // The same model goes from filter to filter, so each case also tests the change from the
        // previous rows, including from an empty list back to four rows.
        modele.definirFiltre(filtre);
        EXPECT_EQ(ids(), attendus) << filtre.toStdString();
    }
    verification.verifier();
}

TEST_F(ModeleConversationsTest, PucesDansLOrdreDesServicesAvecDesConversations) {
    ModeleFiltres puces;
    puces.definirDepot(banc.depot.get());
    VerificationModele verification(puces);
    // Joins label and logo with a slash, so a chip without a logo, such as "Tout/", ends with it.
    const auto libelles = [&puces] {
        QStringList resultat;
        for (int rang = 0; rang < puces.rowCount(); ++rang)
            resultat.append(puces.data(puces.index(rang), ModeleFiltres::LibelleRole).toString() +
                            "/" +
                            puces.data(puces.index(rang), ModeleFiltres::LogoRole).toString());
        return resultat;
    };
    EXPECT_EQ(libelles(),
              (QStringList{"Tout/", "Messenger/messenger", "Signal/signal", "Groupes/"}));

    // The user's order; a reported service without conversations gets no chip; the only large
    // conversation made private takes "Groupes" away.
    banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger", "whatsapp"}});
    // The user's order names signal alone, and messenger follows it. Messenger keeps its chip
    // thanks to conversation 4 once the large one is private.
    banc.marques(R"({"ordre_services": ["signal"], "privees": ["m:5"]})");
    EXPECT_EQ(libelles(), (QStringList{"Tout/", "Signal/signal", "Messenger/messenger"}));

    Langue::partagee().definirChoix("en");
    EXPECT_EQ(libelles().front(), "All/");
    verification.verifier();
}

TEST_F(ModeleConversationsTest, LesPucesSuiventUneConversationALaFois) {
    // The events are pairs of service and JSON, applied in order to a new store; filtres is the
    // full row of chips expected after the last one.
    struct Cas {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> evenements;
        QStringList filtres;
    };
    const std::string archivee =
        R"({"ev": "conversation", "item": {"id": "5", "large": true, "archived": true}})";
    // Every case starts from the chips tout, messenger, signal and groupes. Archiving the only
    // large conversation removes groupes, emptying messenger removes both its chip and groupes,
    // and one ordinary conversation brings messenger back without groupes.
    for (const Cas& cas : std::vector<Cas>{
             {"la seule grande archivée",
              {{"messenger", archivee}},
              {"tout", "messenger", "signal"}},
             {"une grande arrive ailleurs",
              {{"messenger", archivee},
               {"signal", R"({"ev": "conversation", "item": {"id": "6", "large": true}})"}},
              {"tout", "messenger", "signal", "groupes"}},
             {"un service vidé",
              {{"messenger", R"({"ev": "deleted", "conv": "4"})"},
               {"messenger", R"({"ev": "deleted", "conv": "5"})"}},
              {"tout", "signal"}},
             {"un service vidé puis une conversation",
              {{"messenger", R"({"ev": "deleted", "conv": "4"})"},
               {"messenger", R"({"ev": "deleted", "conv": "5"})"},
               {"messenger", R"({"ev": "conversation", "item": {"id": "7"}})"}},
              {"tout", "messenger", "signal"}},
             {"un aperçu changé",
              {{"signal", R"({"ev": "conversation", "item": {"id": "1"}})"}},
              {"tout", "messenger", "signal", "groupes"}},
         }) {
        // Each case needs its own store, since its events would otherwise change the starting
        // point of the next. It is declared before the chips that point to it, so it outlives
        // them.
        BancDepot propre;
        propre.depot->appliquerNouvelle(nouvelle::Branche{{"signal", "messenger"}});
        propre.evenement("signal", R"({"ev": "conversations", "items": [{"id": "1"}]})");
        propre.evenement("messenger", R"({"ev": "conversations", "items": [{"id": "4"},
            {"id": "5", "large": true}]})");
        ModeleFiltres puces;
        puces.definirDepot(propre.depot.get());
        VerificationModele verification(puces);
        for (const auto& [svc, evenement] : cas.evenements)
            propre.evenement(svc, evenement);
        QStringList filtres;
        for (int rang = 0; rang < puces.rowCount(); ++rang)
            filtres.append(puces.data(puces.index(rang), ModeleFiltres::FiltreRole).toString());
        EXPECT_EQ(filtres, cas.filtres) << cas.nom;
        verification.verifier();
    }
}

TEST_F(ModeleConversationsTest, LErreurDeServiceSEffaceQuandOnLaFerme) {
    DepotQml etat(*banc.depot, banc.stockage, {});
    QSignalSpy erreurs(&etat, &DepotQml::erreurChanged);
    // Already true, because the fixture sent the marks before this object was built.
    EXPECT_TRUE(etat.marquesRecues());
    banc.evenement("signal", R"({"ev": "error", "text": "une"})");
    banc.evenement("signal", R"({"ev": "error", "text": "deux"})");
    // The later error replaces the one on display; they are not queued. The service's title is put
    // before its text.
    EXPECT_EQ(etat.erreur(), "Signal : deux");
    etat.effacerErreur();
    // Clearing goes through to the store itself, not just to what the screen shows.
    EXPECT_FALSE(banc.depot->erreur()->has_value());
    EXPECT_EQ(etat.erreur(), "");
    // One signal for each of the two errors and one for the clearing.
    EXPECT_EQ(erreurs.size(), 3);
}

} // namespace
} // namespace causoir
