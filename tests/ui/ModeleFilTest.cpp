// The thread screen's rows and state, following the store.
#include "ui/fil/ModeleFil.hpp"

#include "VerificationModele.hpp"
#include "localization/LangueTemporaire.hpp"
#include "model/LectureJson.hpp"
#include "store/BancDepot.hpp"
#include "ui/fil/EtatFil.hpp"

#include <QSignalSpy>
#include <QVariantMap>
#include <random>

namespace causoir {
namespace {

// 2023-11-14 23:55 UTC, five minutes before midnight.
constexpr std::int64_t avantMinuit = 1'700'006'100'000;
constexpr std::int64_t minute = 60'000;

// Puts a thread model on the group conversation s:5, with a one-to-one conversation s:6 beside it.
// Tests feed server events to the store and read the model's rows; the commands the store sends
// out are kept by the recording connection.
class ModeleFilTest : public ::testing::Test {
protected:
    ModeleFilTest() {
        // The clock stands at 00:55 on the 15th, so a message at minute 0 is from yesterday and
        // one at minute 5 or later is from today.
        banc.maintenant = avantMinuit + 60 * minute;
        // The recorder is kept as a plain pointer, to read later which commands went out; the
        // fixture does not own it through this pointer.
        connexion = &banc.brancher();
        banc.depot->appliquerNouvelle(nouvelle::Branche{{"signal"}});
        banc.evenement("signal", R"({"ev": "conversations", "items": [
            {"id": "5", "name": "Famille", "group": true}, {"id": "6", "name": "Léa"}]})");
        modele.definirReperes([this] { return Reperes{banc.maintenant, "UTC"}; });
        modele.definirDepot(banc.depot.get());
        // The model takes the full identifier with its service prefix, while events carry the bare
        // "5" and name the service apart.
        modele.definirConv("s:5");
    }

    // A page of the latest messages; `at` counts minutes after avantMinuit.
    void page(const std::string& conv, const std::string& items, bool anciens = false) {
        // With anciens set, the page is announced as older messages. Items that give "time"
        // instead of "at" pass through unchanged, which lets a test choose exact times.
        banc.evenement("signal", R"({"ev": "messages", "conv": ")" + conv + R"(", "older": )" +
                                     (anciens ? "true" : "false") + R"(, "items": )" +
                                     temps(items) + "}");
    }
    // Turns minutes into the absolute times the store expects: "at": 10 becomes "time":
    // 1700006700000, five past midnight. Negative minutes work too and give messages before
    // avantMinuit.
    static std::string temps(std::string items) {
        // The search needs the exact spelling with one space after the colon. It ends because the
        // text put in its place no longer contains the key.
        for (auto position = items.find("\"at\": "); position != std::string::npos;
             position = items.find("\"at\": ")) {
            // The number runs to the next comma or closing brace, so "at" may be anywhere in the
            // item, last included. The 6 skips the key, its quotes, the colon and the space.
            const auto fin = items.find_first_of(",}", position);
            const auto minutes = std::stoll(items.substr(position + 6, fin - position - 6));
            items.replace(position, fin - position,
                          "\"time\": " + std::to_string(avantMinuit + minutes * minute));
        }
        return items;
    }

    QVariant role(int rang, int role) const { return modele.data(modele.index(rang), role); }
    // Every role of every row of a thread model.
    static QStringList valeurs(const ModeleFil& fil) {
        QStringList resultat;
        for (int rang = 0; rang < fil.rowCount(); ++rang)
            for (const int role : fil.roleNames().keys())
                resultat.append(fil.data(fil.index(rang), role).toString());
        return resultat;
    }
    // What a model built afresh on the same store shows.
    QStringList valeursNeuves() {
        // Uses the same clock, zone and store as the fixture's model, or day labels would differ
        // for no reason. It shows s:5, so the comparison holds while the followed model is on that
        // conversation.
        ModeleFil neuf;
        neuf.definirReperes([this] { return Reperes{banc.maintenant, "UTC"}; });
        neuf.definirDepot(banc.depot.get());
        neuf.definirConv("s:5");
        return valeurs(neuf);
    }
    // The piece must exist: at() does not accept a number past the end of the list.
    QVariantMap piece(int rang, int numero = 0) const {
        return role(rang, ModeleFil::PiecesRole).toList().at(numero).toMap();
    }
    // Counts from the start of the test, so a later expectation includes the commands already
    // counted earlier.
    int compter(std::string_view commande) const {
        return int(std::ranges::count_if(connexion->envois, [&](const auto& envoi) {
            return chaine(envoi.cmd, "cmd") == commande;
        }));
    }

    LangueTemporaire francais{"fr"};
    BancDepot banc;
    ConnexionEnregistreuse* connexion = nullptr;
    // Declared last, so that it is destroyed before the store it points to.
    ModeleFil modele;
};

TEST_F(ModeleFilTest, EtiquettesDeJourEtNomsDansUnGroupe) {
    // Minutes 0 and 10 fall on either side of midnight. Message 4 has an attachment but no text,
    // and message 5 has neither.
    page("5", R"([
        {"id": "1", "sender": "Maman", "text": "a", "at": 0},
        {"id": "2", "sender": "Maman", "text": "b", "at": 10},
        {"id": "3", "sender": "Maman", "text": "c", "at": 11},
        {"id": "4", "from_me": true, "at": 12, "reactions": [{"emoji": "👍"}, {"emoji": "👍"},
            {"emoji": "🎉", "from_me": true}],
         "attachments": [{"media_id": "x1", "mime": "image/png", "w": 3000, "h": 500}]},
        {"id": "5", "sender": "Hugo", "at": 13},
        {"id": "6", "sender": "Maman", "text": "d", "at": 14}])");
    struct Attendu {
        QString jour;
        QString nom;
        QString texte;
    };
    // The name shows when the sender changes, not when the day does: "b" opens a new day without
    // one. A message from the user has none, and the first sender's returns after another one's.
    // "…" stands for a message with nothing to show; an attachment is enough to avoid it.
    const std::vector<Attendu> attendus{
        {"Hier", "Maman", "a"}, {"Aujourd'hui", "", "b"}, {"", "", "c"},
        {"", "", ""},           {"", "Hugo", "…"},        {"", "Maman", "d"},
    };
    ASSERT_EQ(modele.rowCount(), int(attendus.size()));
    for (int rang = 0; rang < modele.rowCount(); ++rang) {
        EXPECT_EQ(role(rang, ModeleFil::JourRole), attendus[std::size_t(rang)].jour) << rang;
        EXPECT_EQ(role(rang, ModeleFil::NomRole), attendus[std::size_t(rang)].nom) << rang;
        EXPECT_EQ(role(rang, ModeleFil::TexteRole), attendus[std::size_t(rang)].texte) << rang;
    }
    // Reactions are joined in the order received, repeats and the user's own included.
    EXPECT_EQ(role(3, ModeleFil::ReactionsRole), "👍👍🎉");
    EXPECT_EQ(piece(3)["image"], true);
    // 3000 by 500 would give 6; very wide pictures are held to 2.5.
    EXPECT_EQ(piece(3)["proportion"], 2.5);
    // Ten minutes after 23:55, in the zone given by the test.
    EXPECT_EQ(role(1, ModeleFil::HeureRole), "00 h 05");

    // In a one-to-one conversation no name shows.
    page("6", R"([{"id": "7", "sender": "Léa", "text": "x", "at": 0}])");
    // The page reached the store while the model was on another conversation, so changing
    // conversation must show what is already held.
    modele.definirConv("s:6");
    EXPECT_EQ(role(0, ModeleFil::NomRole), "");
}

// The text goes out through EtatFil and comes back as rows of ModeleFil; the two share nothing but
// the store. The server's answers are then played by hand, in the reverse order of the sends.
TEST_F(ModeleFilTest, EnvoiPuisConfirmationOuEchec) {
    VerificationModele verification(modele);
    QSignalSpy derniers(&modele, &ModeleFil::dernierChanged);
    page("5", R"([{"id": "1", "sender": "Maman", "text": "a", "at": 0}])");
    EtatFil etat;
    etat.definirDepot(banc.depot.get());
    etat.definirConv("s:5");
    // Spaces and line ends around a text are trimmed before sending, and the third text, made of
    // nothing else, is not sent: hence two more rows and two commands.
    etat.envoyer("  salut \n");
    etat.envoyer("raté");
    etat.envoyer(" \n\t ");
    ASSERT_EQ(modele.rowCount(), 3);
    EXPECT_EQ(role(1, ModeleFil::TexteRole), "salut");
    EXPECT_EQ(role(1, ModeleFil::StatutRole), "Envoi…");
    EXPECT_EQ(role(2, ModeleFil::StatutRole), "Envoi…");
    EXPECT_EQ(compter("send"), 2);

    // The temporary identifier is created at sending, so the test must read it from the store to
    // write answers that match. The row in the thread is also the row in the model here.
    const auto tmp = [&](int rang) { return banc.fil("s:5")[std::size_t(rang)].tmpId; };
    // The refusal names the second send; its row alone turns to failed while the first is still
    // waiting.
    banc.evenement("signal", R"({"ev": "sent", "ok": false, "tmp_id": ")" + tmp(2) + "\"}");
    EXPECT_EQ(role(2, ModeleFil::StatutRole), "Échec");
    EXPECT_EQ(role(2, ModeleFil::EchecRole), true);
    // The confirmed message quotes the temporary identifier of the first send, so it takes that
    // row's place instead of adding a fourth. The row then has the server's identifier and no
    // status.
    banc.evenement("signal", R"({"ev": "message", "item": {"id": "9", "conv": "5",
        "from_me": true, "text": "salut", "tmp_id": ")" +
                                 tmp(1) + R"(", "time": )" + std::to_string(banc.maintenant) +
                                 "}}");
    EXPECT_EQ(role(1, ModeleFil::IdRole), "s:9");
    EXPECT_EQ(role(1, ModeleFil::StatutRole), "");

    // Status labels are translated texts, so a change of language must reach the rows already on
    // screen.
    Langue::partagee().definirChoix("en");
    EXPECT_EQ(role(2, ModeleFil::StatutRole), "Failed");
    // The first message, the two sends, the confirmation taking the place of the first send.
    EXPECT_EQ(derniers.size(), 3);
    verification.verifier();
}

// Groups: one side and sender, no note of the service, one day, five minutes apart at most.
// A message that comes after the last one changes the last one's flag too. Delivery marks
// read the server's status in any case, for the user's confirmed messages only.
TEST_F(ModeleFilTest, GroupesNotesEtLivraison) {
    VerificationModele verification(modele);
    // The first gap is exactly five minutes and still groups; the second, from 15 to 21, is six
    // and does not. The call at 22 has the same sender but breaks the run, and the four last
    // messages, one minute apart at most, form one group.
    page("5", R"([
        {"id": "1", "sender": "Léa", "text": "a", "at": 10},
        {"id": "2", "sender": "Léa", "text": "b", "at": 15},
        {"id": "3", "sender": "Léa", "text": "c", "at": 21},
        {"id": "4", "sender": "Léa", "system": "call", "at": 22},
        {"id": "5", "sender": "Hugo", "text": "d", "at": 23, "status": "READ"},
        {"id": "6", "from_me": true, "text": "e", "at": 23, "status": "delivered"},
        {"id": "7", "from_me": true, "text": "f", "at": 24, "status": "SEEN"},
        {"id": "8", "from_me": true, "text": "g", "at": 25, "status": "Sent"},
        {"id": "9", "from_me": true, "text": "h", "at": 26, "status": "ailleurs"}])");
    // Gives one role down all rows as a single text. Empty values leave neighbouring spaces, which
    // split(' ') turns back into empty entries, so positions are kept.
    const auto colonne = [&](int numero) {
        QStringList valeurs;
        for (int rang = 0; rang < modele.rowCount(); ++rang)
            valeurs.append(role(rang, numero).toString());
        return valeurs.join(' ');
    };
    // The two flags mirror each other: a row is grouped with the one before exactly when that one
    // is grouped with the row after. The next expected text is therefore this one shifted by a
    // row, with false at the end.
    EXPECT_EQ(colonne(ModeleFil::GroupeAvantRole),
              "false true false false false false true true true");
    EXPECT_EQ(colonne(ModeleFil::GroupeApresRole),
              "true false false false false true true true false");
    EXPECT_EQ(colonne(ModeleFil::SystemeRole),
              "false false false true false false false false false");
    // The row of a service note shows a fixed label for its kind, since the message has no text.
    EXPECT_EQ(role(3, ModeleFil::TexteRole), "📞 Appel");
    // "READ" gives no mark because the message is not the user's. "SEEN" and "Sent" are recognised
    // in spite of their capitals, and an unknown status such as "ailleurs" gives none.
    EXPECT_EQ(colonne(ModeleFil::LivraisonRole).split(' '),
              (QStringList{"", "", "", "", "", "distribue", "lu", "envoye", ""}));

    QSignalSpy changements(&modele, &QAbstractItemModel::dataChanged);
    EtatFil etat;
    etat.definirDepot(banc.depot.get());
    etat.definirConv("s:5");
    // The clock goes to one minute after the last message. At the fixture's minute 60 the gap
    // would be 34 minutes and the new message would not join the group.
    banc.maintenant = avantMinuit + 27 * minute;
    etat.envoyer("i");
    ASSERT_EQ(modele.rowCount(), 10);
    EXPECT_EQ(role(9, ModeleFil::GroupeAvantRole), true);
    EXPECT_EQ(role(8, ModeleFil::GroupeApresRole), true);
    // A signal covers a range of rows, so row 8 counts as announced when it lies between the first
    // and the last row of one of them.
    EXPECT_TRUE(std::ranges::any_of(changements, [](const QList<QVariant>& signal) {
        return signal[0].toModelIndex().row() <= 8 && signal[1].toModelIndex().row() >= 8;
    }));
    // Being sent: no mark yet.
    EXPECT_EQ(role(9, ModeleFil::LivraisonRole), "");
    verification.verifier();
}

// "Réessayer" on a failed text: the failed row goes, the same text comes back as being sent.
TEST_F(ModeleFilTest, ReessayerUnEnvoiEchoue) {
    VerificationModele verification(modele);
    EtatFil etat;
    etat.definirDepot(banc.depot.get());
    etat.definirConv("s:5");
    etat.envoyer("raté");
    // Read before the retry, which replaces this message and its temporary identifier.
    const auto tmp = banc.fil("s:5")[0].tmpId;
    banc.evenement("signal", R"({"ev": "sent", "ok": false, "tmp_id": ")" + tmp + "\"}");
    ASSERT_EQ(role(0, ModeleFil::EchecRole), true);
    banc.maintenant += minute;
    // The failed message is designated by its temporary identifier, as it never got one from the
    // server.
    modele.reessayerEnvoi(QString::fromStdString(tmp));
    // Still one row: the failed one was replaced. It bears a new identifier, so a late answer to
    // the first attempt cannot be taken for an answer to the second.
    ASSERT_EQ(modele.rowCount(), 1);
    EXPECT_EQ(role(0, ModeleFil::TexteRole), "raté");
    EXPECT_EQ(role(0, ModeleFil::StatutRole), "Envoi…");
    EXPECT_NE(role(0, ModeleFil::IdRole), QString::fromStdString(tmp));
    // The first attempt and the retry.
    EXPECT_EQ(compter("send"), 2);
    verification.verifier();
}

TEST_F(ModeleFilTest, LesAnciensSAjoutentDevantSansToucherAuReste) {
    // These two messages are in place before the spies are created, so the counts below concern
    // the older page alone.
    page("5", R"([{"id": "3", "sender": "Maman", "text": "c", "at": 30},
                  {"id": "4", "sender": "Maman", "text": "d", "at": 31}])");
    VerificationModele verification(modele);
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    QSignalSpy deplacements(&modele, &QAbstractItemModel::rowsMoved);
    QSignalSpy derniers(&modele, &ModeleFil::dernierChanged);
    page("5", R"([{"id": "1", "sender": "Maman", "text": "a", "at": 20},
                  {"id": "2", "sender": "Maman", "text": "b", "at": 21}])",
         true);
    // The two older messages must arrive as one block. The signal's arguments are the parent, the
    // first row and the last row, here 0 and 1.
    ASSERT_EQ(insertions.size(), 1);
    EXPECT_EQ(insertions[0][1].toInt(), 0);
    EXPECT_EQ(insertions[0][2].toInt(), 1);
    // Nothing else may be announced: existing rows are neither removed nor moved, and the last
    // message is still the same, so a view can keep its position.
    EXPECT_EQ(retraits.size() + deplacements.size() + derniers.size(), 0);
    // The former first message lost its day label and its name: same day, same sender.
    EXPECT_EQ(role(2, ModeleFil::JourRole), "");
    EXPECT_EQ(role(2, ModeleFil::NomRole), "");
    verification.verifier();
}

// Identifiers are the server's: repeated ones and the unit separator included.
TEST_F(ModeleFilTest, SuitLeFilQuelsQueSoientSesIdentifiants) {
    VerificationModele verification(modele);
    // What the store makes of repeated identifiers is not fixed here; the model is asked to show
    // the same sequence, whatever it is.
    const auto ids = [this] {
        QStringList attendus;
        for (const Msg& m : banc.fil("s:5"))
            attendus.append(QString::fromStdString(m.id));
        return attendus;
    };
    const auto lignes = [this] {
        QStringList montrees;
        for (int rang = 0; rang < modele.rowCount(); ++rang)
            montrees.append(role(rang, ModeleFil::IdRole).toString());
        return montrees;
    };
    // "a" comes twice, and "a" followed by the separator and 1 could be confused with a key built
    // from "a" and a rank.
    page("5", R"([{"id": "a", "time": 5}, {"id": "a", "time": 6}, {"id": "a\u001f1", "time": 7}])",
         true);
    EXPECT_EQ(lignes(), ids());
    // The identifier with the separator returns at an earlier time, next to a new one, so known
    // and unknown messages mix in the same page.
    page("5", R"([{"id": "a\u001f1", "time": 5}, {"id": "x", "time": 10}])");
    EXPECT_EQ(lignes(), ids());
    verification.verifier();
}

// Each change reaches only the rows it touches, and leaves them as a model built afresh on the
// same store would show them: neighbours' day labels and names included.
TEST_F(ModeleFilTest, NeToucheQueLesLignesChangees) {
    page("5", R"([{"id": "1", "sender": "Maman", "text": "a", "at": 0},
                  {"id": "2", "sender": "Hugo", "text": "b", "at": 1},
                  {"id": "3", "sender": "Hugo", "text": "c", "at": 2},
                  {"id": "4", "sender": "Maman", "text": "d", "at": 3}])");
    VerificationModele verification(modele);
    QSignalSpy insertions(&modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changements(&modele, &QAbstractItemModel::dataChanged);
    // The cases run on one store, each starting from what the previous events left there. inseres
    // and retires count signals, not rows.
    struct Cas {
        const char* quoi;
        std::string evenement;
        int inseres, retires;
        std::vector<int> changes; // first row of each dataChanged, in order
    };
    const std::vector<Cas> cas{
        {"another thread",
         R"({"ev": "message", "item": {"id": "7", "conv": "6", "text": "x",
            "time": )" +
             std::to_string(avantMinuit + 5 * minute) + "}}",
         0,
         0,
         {}},
        {"another conversation",
         R"({"ev": "conversation", "item": {"id": "6", "name": "L"}})",
         0,
         0,
         {}},
        {"this conversation, group flag kept",
         R"({"ev": "conversation", "item": {"id": "5", "name": "Fam", "group": true}})",
         0,
         0,
         {}},
        {"a last message",
         R"({"ev": "message", "item": {"id": "5", "conv": "5",
            "sender": "Maman", "text": "e", "time": )" +
             std::to_string(avantMinuit + 6 * minute) + "}}",
         1,
         0,
         {}},
        // Its neighbour below now follows another sender: its name comes back and its group
        // ends; its neighbour above, of the same sender a minute before, now runs on into it.
        {"a message edited in the middle",
         R"({"ev": "message", "item": {"id": "2", "conv": "5",
            "sender": "Maman", "text": "b2", "time": )" +
             std::to_string(avantMinuit + 1 * minute) + "}}",
         0,
         0,
         {1, 2, 0}},
        {"another thread deleted", R"({"ev": "deleted", "conv": "6"})", 0, 0, {}},
    };
    for (const Cas& un : cas) {
        // Emptied before each event, so the counts belong to that event alone.
        insertions.clear();
        retraits.clear();
        changements.clear();
        banc.evenement("signal", un.evenement);
        EXPECT_EQ(insertions.size(), un.inseres) << un.quoi;
        EXPECT_EQ(retraits.size(), un.retires) << un.quoi;
        std::vector<int> changes;
        // Keeps the first row of each signal, in the order sent; that order is part of what the
        // cases expect.
        for (const auto& signal : changements)
            changes.push_back(signal[0].toModelIndex().row());
        EXPECT_EQ(changes, un.changes) << un.quoi;
        // The signals show which rows were announced; this shows that every row, announced or not,
        // has the right values.
        EXPECT_EQ(valeurs(modele), valeursNeuves()) << un.quoi;
    }

    // Becoming a group shows the senders' names.
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "5", "group": false}})");
    EXPECT_EQ(role(1, ModeleFil::NomRole), "");
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "5", "group": true}})");
    // The flag is on the conversation and no message changed, yet the names in the rows must
    // follow it.
    EXPECT_EQ(role(0, ModeleFil::NomRole), "Maman");
    verification.verifier();
}

// Whatever the store does to the thread, alone or several changes in one operation, the rows
// stay those a model built afresh shows.
TEST_F(ModeleFilTest, SuitLeFilAuHasard) {
    VerificationModele verification(modele);
    // The fixed seed makes a failing step reproducible with the same standard library.
    std::mt19937 hasard(1217);
    // Gives a number from 0 to nombre - 1; nombre must be at least 1.
    const auto tirer = [&](int nombre) {
        return std::uniform_int_distribution<int>(0, nombre - 1)(hasard);
    };
    // Counts the older pages. Each one starts ten minutes before the previous, at -10, -20 and so
    // on, so that it lies before all messages the store already holds.
    int anciens = 0;
    const auto nom = [](char prefixe, int numero) {
        std::string resultat(1, prefixe);
        resultat += std::to_string(numero);
        return resultat;
    };
    // Two senders and three texts make repeats frequent, so names and groups change often and an
    // edit sometimes leaves the text as it was.
    const auto message = [&](const std::string& id, int minutes) {
        return R"({"id": ")" + id + R"(", "conv": "5", "sender": ")" +
               (tirer(2) ? "Maman" : "Hugo") + R"(", "text": ")" + std::to_string(tirer(3)) +
               R"(", "at": )" + std::to_string(minutes) + "}";
    };
    const auto evenement = [&]() -> std::string {
        switch (tirer(4)) {
        case 0: // a new message or one edited, moved or not
            // Twenty identifiers over sixty minutes: before long most draws hit a known message
            // and give it a new time, which can move it in the thread.
            return R"({"ev": "message", "item": )" +
                   temps(message(nom('m', tirer(20)), tirer(60))) + "}";
        case 1: { // a page of older messages
            // The counter goes up before use: the first page has messages at minutes -10 and -9,
            // the second at -20 and -19.
            const int debut = -10 * ++anciens;
            return R"({"ev": "messages", "conv": "5", "older": true, "items": [)" +
                   temps(message(nom('a', anciens), debut)) + ", " +
                   temps(message(nom('b', anciens), debut + 1)) + "]}";
        }
        case 2: { // a page of the latest ones
            // The page holds none to three messages between minutes 30 and 59. It may be empty,
            // and the same identifier may come twice in it.
            std::string items;
            for (int rang = tirer(4); rang > 0; --rang)
                items += (items.empty() ? "" : ", ") +
                         temps(message(nom('m', tirer(20)), 30 + tirer(30)));
            return R"({"ev": "messages", "conv": "5", "items": [)" + items + "]}";
        }
        default:
            // One draw in four gives no event; the caller recognises it by the empty text.
            return {};
        }
    };
    for (int pas = 0; pas < 400; ++pas) {
        // About one step in six sends a text instead. The clock is at minute 60, after every time
        // drawn, and no answer comes, so these messages stay pending while pages and edits go on
        // around them.
        if (tirer(6) == 0) {
            banc.depot->envoyerTexte("s:5", nom('e', pas));
        } else {
            // One store operation of one to three events.
            std::vector<Nouvelle> lot;
            // Empty draws are left out, so an operation may carry fewer events than drawn, or
            // none, and must then change nothing.
            for (int rang = 1 + tirer(3); rang > 0; --rang)
                if (const auto texte = evenement(); !texte.empty())
                    lot.push_back(nouvelle::Evenement{"signal", objetJson(texte)});
            banc.depot->appliquerNouvelles(std::move(lot));
        }
        ASSERT_EQ(valeurs(modele), valeursNeuves()) << "pas " << pas;
    }
    verification.verifier();
}

TEST_F(ModeleFilTest, MediasDemandesUneFoisPuisReessayes) {
    // One message carries both a picture and a document, so the changes below must reach one piece
    // inside a row.
    page("5", R"([{"id": "1", "at": 0, "attachments": [
        {"media_id": "x1", "key": "k", "mime": "image/png"},
        {"media_id": "x2", "mime": "application/pdf", "name": "rapport.pdf"}]}])");
    VerificationModele verification(modele);
    EXPECT_EQ(piece(0, 1)["libelle"], "📎 rapport.pdf");
    modele.demanderMedia("s:x1");
    // The repeated request and the one for an unknown media send nothing, so a single command has
    // gone out.
    modele.demanderMedia("s:x1");
    modele.demanderMedia("s:inconnu");
    EXPECT_EQ(compter("download"), 1);
    // The command carries the service's own identifier, without the prefix used inside the
    // application.
    EXPECT_EQ(chaine(connexion->envois.back().cmd, "media_id"), "x1");

    // A media event without a path means that the download failed; the later one with a path gives
    // the file to show.
    banc.evenement("signal", R"({"ev": "media", "media_id": "x1"})");
    EXPECT_EQ(piece(0)["echec"], true);
    // Retrying clears the failure at once, before any answer, and sends a second command even
    // though this media was already asked for.
    modele.reessayerMedia("s:x1");
    EXPECT_EQ(piece(0)["echec"], false);
    EXPECT_EQ(compter("download"), 2);
    banc.evenement("signal", R"({"ev": "media", "media_id": "x1", "path": "/m/x1.png"})");
    EXPECT_EQ(piece(0)["chemin"], "/m/x1.png");
    verification.verifier();
}

TEST(ModeleFil, ProportionsEtLibellesDesPieces) {
    // A missing dimension gives 4/3. Other ratios are kept between 0.4 and 2.5: 3000 by 500 is 6
    // and becomes 2.5, 500 by 3000 is about 0.17 and becomes 0.4, while 160 by 120 is left as it
    // is.
    const std::vector<std::tuple<std::int64_t, std::int64_t, double>> proportions{
        {0, 600, 4.0 / 3}, {800, 0, 4.0 / 3},   {3000, 500, 2.5},
        {500, 3000, 0.4},  {160, 120, 4.0 / 3}, {100, 100, 1.0}};
    for (const auto& [w, h, proportion] : proportions)
        EXPECT_DOUBLE_EQ(ModeleFil::proportion(Piece{.w = w, .h = h}), proportion) << w << "x" << h;

    // The label of a file without a name is translated, so the language has to be set for the last
    // check.
    LangueTemporaire anglais{"en"};
    EXPECT_EQ(ModeleFil::libelleFichier(Piece{.name = "rapport.pdf"}), "📎 rapport.pdf");
    EXPECT_EQ(ModeleFil::libelleFichier(Piece{}), "📎 Attachment");
}

TEST_F(ModeleFilTest, EtatDuFilPourLEcran) {
    EtatFil etat;
    etat.definirDepot(banc.depot.get());
    QSignalSpy records(&etat, &EtatFil::recordChanged);
    etat.definirConv("s:5");
    EXPECT_TRUE(etat.trouvee());
    EXPECT_EQ(etat.nom(), "Famille");
    EXPECT_EQ(etat.titreService(), "Signal");
    EXPECT_TRUE(etat.groupe());
    EXPECT_FALSE(etat.lectureSeule());

    // Opening starts a loading state that lasts until a page arrives for this conversation.
    etat.ouvrir();
    EXPECT_TRUE(etat.chargement());
    page("5", R"([{"id": "1", "at": 0}])");
    EXPECT_FALSE(etat.chargement());
    // A change elsewhere in the lists tells nothing; one to this record does.
    const auto avant = records.size();
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "6", "name": "Léa R."}})");
    EXPECT_EQ(records.size(), avant);
    // Name and group are repeated as they were, so the read-only flag is the one difference, and
    // it must give exactly one signal.
    banc.evenement("signal", R"({"ev": "conversation", "item": {"id": "5", "name": "Famille",
        "group": true, "read_only": true}})");
    EXPECT_TRUE(etat.lectureSeule());
    EXPECT_EQ(records.size(), avant + 1);

    // An unknown identifier is an ordinary state and no error: nothing is found and the name is
    // empty.
    etat.definirConv("s:inconnue");
    EXPECT_FALSE(etat.trouvee());
    EXPECT_EQ(etat.nom(), "");

    // Blank covers Unicode spaces such as the em space U+2003, not just ASCII ones; a single
    // visible character, even after a line break, makes the text worth sending.
    for (const auto& [texte, vide] : std::vector<std::pair<QString, bool>>{
             {"", true}, {" \n\t\u2003", true}, {" salut ", false}, {"\n.", false}})
        EXPECT_EQ(EtatFil::estVide(texte), vide) << texte.toStdString();
}

} // namespace
} // namespace causoir
