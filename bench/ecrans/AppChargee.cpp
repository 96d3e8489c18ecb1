#include "AppChargee.hpp"

#include "ExempleGenere.hpp"
#include "ui/EcransConversations.hpp"

#include <QTest>

namespace causoir::bancs {

namespace {

// Large lists take a while to cross the link and settle; only reached on failure.
constexpr int patienceMs = 60'000;
// How long a place must hold to count as settled: a few turns of the event loop.
constexpr int tenue = 100;

int nombre(const QQuickItem* vue) {
    return vue ? vue->property("count").toInt() : -1;
}

} // namespace

AppChargee::AppChargee(int conversations, int messagesFil)
    : AppChargee(conversations, messagesFil, serveurDansProcessus(conversations, messagesFil)) {}

AppChargee::AppChargee(int conversations, int messagesFil, std::unique_ptr<ServeurBanc> serveur)
    : conversations_(conversations)
    , messagesFil_(messagesFil)
    , serveur_(std::move(serveur))
    , banc_(QStringLiteral("bancs"), serveur_->config()) {}

QQuickItem* AppChargee::liste() const {
    return banc_.item(QStringLiteral("listeConversations"));
}

QQuickItem* AppChargee::fil() const {
    return banc_.item(QStringLiteral("listeMessages"));
}

bool AppChargee::chargerListe() {
    banc_.app().appliquerPhase(Qt::ApplicationActive);
    const auto& depot = banc_.app().depot();
    const auto services = serveur_->nombreServices();
    // Each service's answer first: it would replace a whole list that came before it.
    if (services == 0 ||
        !QTest::qWaitFor([&] { return depot.convs()->size() == services; }, patienceMs))
        return false;
    const auto avatars = serveur_->diffuserListes();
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
    // Rows still settling to their real height can move the end after it was asked for: ask
    // until it holds.
    return QTest::qWaitFor(
        [&] {
            QMetaObject::invokeMethod(fil(), "positionViewAtEnd");
            QTest::qWait(tenue);
            return fil()->property("atYEnd").toBool();
        },
        patienceMs);
}

} // namespace causoir::bancs
