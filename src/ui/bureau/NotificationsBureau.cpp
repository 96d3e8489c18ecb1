#include "NotificationsBureau.hpp"

#include "localization/Traduction.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace causoir {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString chemin = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
// The action the service runs when the notification itself is clicked.
const QString actionParDefaut = QStringLiteral("default");

QDBusMessage appel(const QString& methode) {
    return QDBusMessage::createMethodCall(service, chemin, interface, methode);
}

} // namespace

NotificationsBureau::NotificationsBureau(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus)) {
    // From any sender: following the service's owner by name would ask the bus synchronously.
    bus_.connect(QString(), chemin, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(surAction(uint, QString)));
    bus_.connect(QString(), chemin, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(surFermeture(uint, uint)));
}

void NotificationsBureau::montrer(const QString& conv, const QString& titre, const QString& corps) {
    if (!bus_.isConnected())
        return;
    aEnvoyer_.insert(conv, {titre, corps});
    if (capacitesDemandees_)
        depuisDemande_.insert(conv);
    if (!balisage_)
        demanderCapacites();
    else if (!enCours_.contains(conv))
        envoyer(conv);
}

void NotificationsBureau::demanderCapacites() {
    if (capacitesDemandees_)
        return;
    capacitesDemandees_ = true;
    auto* attente =
        new QDBusPendingCallWatcher(bus_.asyncCall(appel(QStringLiteral("GetCapabilities"))), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* appel) { surCapacites(appel); });
}

void NotificationsBureau::surCapacites(QDBusPendingCallWatcher* appel) {
    appel->deleteLater();
    capacitesDemandees_ = false;
    const QDBusPendingReply<QStringList> reponse = *appel;
    const QSet<QString> depuisDemande = std::exchange(depuisDemande_, {});
    if (reponse.isError()) {
        // No service when asked: what waited then is dropped; what came since is asked for again.
        aEnvoyer_.removeIf(
            [&](const auto& entree) { return !depuisDemande.contains(entree.key()); });
        if (!aEnvoyer_.isEmpty())
            demanderCapacites();
        return;
    }
    balisage_ = reponse.value().contains(QStringLiteral("body-markup"));
    for (const QString& conv : aEnvoyer_.keys())
        if (!enCours_.contains(conv))
            envoyer(conv);
}

void NotificationsBureau::envoyer(const QString& conv) {
    const Contenu contenu = aEnvoyer_.take(conv);
    enCours_.insert(conv);
    QDBusMessage message = appel(QStringLiteral("Notify"));
    const QVariantMap indications{
        {QStringLiteral("desktop-entry"), QStringLiteral("causoir")},
        {QStringLiteral("category"), QStringLiteral("im.received")},
    };
    message << QStringLiteral("Causoir") << ids_.value(conv, 0u) << QStringLiteral("causoir")
            << contenu.titre << (*balisage_ ? contenu.corps.toHtmlEscaped() : contenu.corps)
            << QStringList{actionParDefaut, QString::fromStdString(traduire("Ouvrir"))}
            << indications << -1;
    auto* attente = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this,
            [this, conv](QDBusPendingCallWatcher* appel) { surEnvoi(conv, appel); });
}

void NotificationsBureau::surEnvoi(const QString& conv, QDBusPendingCallWatcher* appel) {
    appel->deleteLater();
    enCours_.remove(conv);
    const QDBusPendingReply<uint> reponse = *appel;
    if (reponse.isError()) {
        aEnvoyer_.remove(conv);
        return;
    }
    ids_.insert(conv, reponse.value());
    if (aEnvoyer_.contains(conv))
        envoyer(conv);
}

void NotificationsBureau::surAction(uint id, const QString& action) {
    const QString conv = ids_.key(id);
    if (conv.isEmpty() || action != actionParDefaut)
        return;
    // The service closes it once acted on, but its closing may come after the next message:
    // that one must not replace a notification already gone.
    ids_.remove(conv);
    emit activee(conv);
}

void NotificationsBureau::surFermeture(uint id, uint) {
    const QString conv = ids_.key(id);
    if (!conv.isEmpty())
        ids_.remove(conv);
}

} // namespace causoir
