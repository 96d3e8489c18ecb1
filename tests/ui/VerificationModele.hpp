/*
 * Checks a list model's notifications by editing a text copy of its rows from the signals alone,
 * then comparing it with a fresh reading. The constructor takes over Qt's message handler, builds
 * the tester, takes the first copy and connects to the signals; after that the test changes the
 * model and calls verifier(). The warning count and the handler belong to the whole process, so
 * two instances must not watch at the same time.
 */
#pragma once

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace causoir {

// Watches a list model while a test changes it: Qt's model tester checks each notification,
// a mirror replays the notifications on its own copy of every role of every row (so a wrong
// row, move or missing change shows as a difference), and resets are counted: there must be
// none.
class VerificationModele {
public:
    explicit VerificationModele(QAbstractListModel& modele)
        : modele_(modele) {
        // Installed before the tester exists, so that what the tester reports while being built is
        // counted too.
        precedent_ = qInstallMessageHandler(&VerificationModele::noter);
        avertissements() = 0;
        testeur_ = std::make_unique<QAbstractItemModelTester>(
            &modele, QAbstractItemModelTester::FailureReportingMode::Warning);
        // An empty model gives the range 0 to -1, which lire reads as no rows.
        miroir_ = lire(0, modele.rowCount() - 1);
        // With contexte_ as receiver, the connections end with this object and the model can
        // outlive it.
        QObject::connect(&modele, &QAbstractItemModel::rowsInserted, &contexte_,
                         [this](const QModelIndex&, int debut, int fin) {
                             // The signal comes after the insertion, so these ranks already point
                             // at the new rows in the model.
                             const auto nouvelles = lire(debut, fin);
                             for (int rang = debut; rang <= fin; ++rang)
                                 miroir_.insert(rang, nouvelles[rang - debut]);
                         });
        QObject::connect(&modele, &QAbstractItemModel::rowsRemoved, &contexte_,
                         [this](const QModelIndex&, int debut, int fin) {
                             miroir_.remove(debut, fin - debut + 1);
                         });
        QObject::connect(
            &modele, &QAbstractItemModel::rowsMoved, &contexte_,
            [this](const QModelIndex&, int debut, int fin, const QModelIndex&, int destination) {
                const auto bloc = miroir_.mid(debut, fin - debut + 1);
                miroir_.remove(debut, fin - debut + 1);
                // Qt gives the destination as counted before the move, with the block still in
                // place. Moving rows 1 to 2 to destination 5 inserts them at 3 once they are
                // removed; moving row 4 to 1 needs no correction.
                const int arrivee =
                    destination > debut ? destination - int(bloc.size()) : destination;
                for (int rang = 0; rang < bloc.size(); ++rang)
                    miroir_.insert(arrivee + rang, bloc[rang]);
            });
        QObject::connect(&modele, &QAbstractItemModel::dataChanged, &contexte_,
                         [this](const QModelIndex& debut, const QModelIndex& fin) {
                             // Every role of these rows is read again, whichever roles the signal
                             // names.
                             const auto valeurs = lire(debut.row(), fin.row());
                             for (int rang = debut.row(); rang <= fin.row(); ++rang)
                                 miroir_[rang] = valeurs[rang - debut.row()];
                         });
        QObject::connect(&modele, &QAbstractItemModel::modelReset, &contexte_,
                         [this] { ++remises_; });
    }

    ~VerificationModele() { qInstallMessageHandler(precedent_); }

    // Everything so far was told right: no warning of the tester, no reset, and the mirror
    // matches the model.
    void verifier() const {
        EXPECT_EQ(avertissements(), 0) << "the model tester complained";
        EXPECT_EQ(remises_, 0) << "the model was reset";
        EXPECT_EQ(miroir_, lire(0, modele_.rowCount() - 1)) << "notifications missed a change";
    }

private:
    QStringList lire(int debut, int fin) const {
        QStringList valeurs;
        for (int rang = debut; rang <= fin; ++rang) {
            QStringList roles;
            auto cles = modele_.roleNames().keys();
            // roleNames() is a hash without a dependable key order; sorting makes two readings of
            // the same row give the same text.
            std::ranges::sort(cles);
            for (const int role : cles)
                roles.append(texte(modele_.data(modele_.index(rang), role)));
            valeurs.append(roles.join(QLatin1Char('|')));
        }
        return valeurs;
    }

    static QString texte(const QVariant& valeur) {
        // toString() gives an empty string for a list, which would hide changes inside it, so
        // lists are compared as JSON.
        if (valeur.typeId() == QMetaType::QVariantList)
            return QString::fromUtf8(
                QJsonDocument(QJsonArray::fromVariantList(valeur.toList())).toJson());
        return valeur.toString();
    }

    // The message handler is a plain function with no object to reach, hence a static count.
    static int& avertissements() {
        static int nombre = 0;
        return nombre;
    }
    static void noter(QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Any Qt warning or worse fails the test at once, even if verifier() is never called.
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ++avertissements();
            ADD_FAILURE() << message.toStdString();
        }
    }

    QAbstractListModel& modele_;
    QObject contexte_;
    std::unique_ptr<QAbstractItemModelTester> testeur_;
    QStringList miroir_;
    int remises_ = 0;
    QtMessageHandler precedent_ = nullptr;
};

} // namespace causoir
