#include "AppChargee.hpp"

#include "ExempleGenere.hpp"
#include "model/LectureJson.hpp"
#include "ui/EcransConversations.hpp"

#include <QTest>

namespace causoir::bancs {

namespace {

// Large lists take a while to cross the link and settle; only reached on failure.
constexpr int patienceMs = 60'000;
// How long a place must hold to count as settled: a few turns of the event loop.
constexpr int tenue = 100;

essai::ServeurTest::Options exemplePour(const std::filesystem::path& dossier, int conversations,
                                        int messagesFil) {
    ecrireExemple(dossier, conversations, messagesFil);
    return {.port = 0, .etat = std::nullopt, .exemple = dossier};
}

int nombre(const QQuickItem* vue) {
    return vue ? vue->property("count").toInt() : -1;
}

} // namespace

AppChargee::AppChargee(int conversations, int messagesFil)
    : conversations_(conversations)
    , messagesFil_(messagesFil)
    , serveur_(exemplePour(donnees_.chemin(), conversations, messagesFil))
    , banc_(QStringLiteral("bancs"), ecrans::configPour(serveur_)) {}

QQuickItem* AppChargee::liste() const {
    return banc_.item(QStringLiteral("listeConversations"));
}

QQuickItem* AppChargee::fil() const {
    return banc_.item(QStringLiteral("listeMessages"));
}

bool AppChargee::chargerListe() {
    banc_.app().appliquerPhase(Qt::ApplicationActive);
    const auto& depot = banc_.app().depot();
    const auto services = serveur_.donnees().services();
    // Each service's answer first: it would replace a whole list that came before it.
    if (!QTest::qWaitFor([&] { return depot.convs()->size() == services.size(); }, patienceMs))
        return false;
    std::size_t avatars = 0;
    for (const auto& svc : services)
        for (auto& ev : serveur_.donnees().repondre(svc, {{"cmd", "conversations"}}).auDemandeur) {
            avatars += chaine(ev, "ev") == "avatar";
            serveur_.diffuser({{"svc", svc}, {"ev", std::move(ev)}});
        }
    return QTest::qWaitFor(
        [&] { return nombre(liste()) == conversations_ && depot.avatars()->size() == avatars; },
        patienceMs);
}

bool AppChargee::chargerFil() {
    const std::string conv(convFil);
    const QString ligne = QStringLiteral("ligneConv-") + QString::fromStdString(conv);
    auto& depot = banc_.app().depot();
    const auto tenus = [&] {
        const auto fil = depot.messages()->find(conv);
        return fil == depot.messages()->end() ? std::size_t(0) : fil->second.size();
    };
    const auto ouvert = [&] {
        const auto* pile = banc_.objet(QStringLiteral("pile"));
        return pile && !pile->property("busy").toBool() && nombre(fil()) > 0 &&
               !*depot.chargement();
    };
    if (!QTest::qWaitFor([&] { return banc_.item(ligne); }, patienceMs) || !banc_.cliquer(ligne) ||
        !QTest::qWaitFor(ouvert, patienceMs))
        return false;
    // As "Messages plus anciens" does, one page after the other.
    while (tenus() < std::size_t(messagesFil_)) {
        const auto avant = tenus();
        depot.chargerAnciens(conv);
        if (!QTest::qWaitFor([&] { return tenus() > avant && !*depot.chargement(); }, patienceMs))
            return false;
    }
    if (!QTest::qWaitFor([&] { return nombre(fil()) == messagesFil_; }, patienceMs))
        return false;
    // The thread keeps the message it showed in place as each page comes, a second time on the
    // next turn, which would take the view away from an end asked for before: the end must hold.
    return QTest::qWaitFor(
        [&] {
            QMetaObject::invokeMethod(fil(), "positionViewAtEnd");
            QTest::qWait(tenue);
            return fil()->property("atYEnd").toBool();
        },
        patienceMs);
}

} // namespace causoir::bancs
