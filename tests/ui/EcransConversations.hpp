#pragma once

#include "BancEcrans.hpp"
#include "ServeurTest.hpp"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace causoir {

// What the list and thread screen tests share: the app paired with the test server, and
// readings of what the screens show.
namespace ecrans {

inline constexpr int patienceMs = 10'000; // only reached on failure

// The configuration a pairing with the server leaves.
inline ConfigServeur configPour(essai::ServeurTest& serveur) {
    return {serveur.adresse(), serveur.empreinte(), serveur.etat().enregistrerAppareil("Essai"),
            "Essai"};
}

// The value of a role for each row of the model a view shows, in order.
inline QStringList colonne(const QObject* vue, const QByteArray& nomRole) {
    QStringList valeurs;
    const auto* modele = vue ? vue->property("model").value<QAbstractItemModel*>() : nullptr;
    if (!modele)
        return valeurs;
    const int role = modele->roleNames().key(nomRole, -1);
    for (int rang = 0; rang < modele->rowCount(); ++rang)
        valeurs.append(modele->index(rang, 0).data(role).toString());
    return valeurs;
}

// The conversations the list shows, by identifier, in order.
inline QStringList lignes(const BancEcrans& banc) {
    return colonne(banc.objet(QStringLiteral("listeConversations")), "identifiant");
}

// The messages the thread shows: one role of each row, in order.
inline QStringList messages(const BancEcrans& banc, const QByteArray& role = "identifiant") {
    return colonne(banc.objet(QStringLiteral("listeMessages")), role);
}

// Whether the navigation stack is at rest: no screen sliding in or out.
inline bool pileAuRepos(const BancEcrans& banc) {
    const auto* pile = banc.objet(QStringLiteral("pile"));
    return pile && !pile->property("busy").toBool();
}

// From the list, through the row's press action, once its thread's latest page is there.
inline bool ouvrirFil(BancEcrans& banc, const QString& conv, const QString& filtre = "tout") {
    banc.app().appliquerPhase(Qt::ApplicationActive);
    return QTest::qWaitFor([&] { return lignes(banc).size() >= 6; }, patienceMs) &&
           (filtre == "tout" || banc.presser("puce-" + filtre)) &&
           QTest::qWaitFor([&] { return banc.item("ligneConv-" + conv); }, patienceMs) &&
           banc.presser("ligneConv-" + conv) &&
           QTest::qWaitFor(
               [&] {
                   return banc.item("filView") && pileAuRepos(banc) && !messages(banc).isEmpty() &&
                          !*banc.app().depot().chargement();
               },
               patienceMs);
}

// The visual descendants of an item whose name begins with `prefixe`.
inline QList<QQuickItem*> descendants(const QQuickItem* parent, const QString& prefixe) {
    QList<QQuickItem*> trouves;
    if (!parent)
        return trouves;
    for (auto* enfant : parent->childItems()) {
        if (enfant->objectName().startsWith(prefixe))
            trouves.append(enfant);
        trouves.append(descendants(enfant, prefixe));
    }
    return trouves;
}

// The visual descendant of that name under an item, visible or not; null if none.
inline QQuickItem* dans(const QQuickItem* parent, const QString& nom) {
    for (auto* trouve : descendants(parent, nom))
        if (trouve->objectName() == nom)
            return trouve;
    return nullptr;
}

// Whether the picture of that message's first image attachment is on screen.
inline bool imagePrete(const BancEcrans& banc, const QString& message) {
    const auto* image = dans(banc.item("bulle-" + message), "imagePiece");
    return image && image->property("pret").toBool();
}

// The chips of the filter bar from left to right, each "filtre" with "*" when selected.
inline QStringList puces(const BancEcrans& banc) {
    QList<QQuickItem*> trouvees;
    for (auto* puce :
         descendants(banc.item(QStringLiteral("barreFiltres")), QStringLiteral("puce-")))
        if (puce->isVisible())
            trouvees.append(puce);
    std::ranges::sort(trouvees, {}, [](const QQuickItem* puce) { return puce->x(); });
    QStringList resultat;
    for (const auto* puce : trouvees)
        resultat.append(puce->objectName().mid(5) +
                        (puce->property("choisi").toBool() ? QStringLiteral("*") : QString()));
    return resultat;
}

} // namespace ecrans
} // namespace causoir
