#include "ServiceNotificationsEssai.hpp"

#include <QDBusConnectionInterface>

namespace causoir::essai {

namespace {

const QString nom = QStringLiteral("org.freedesktop.Notifications");
const QString chemin = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

ServiceNotificationsEssai::ServiceNotificationsEssai(QStringList capacites)
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("serviceNotificationsEssai")))
    , capacites_(std::move(capacites)) {
    enService_ = bus_.registerObject(chemin, this, QDBusConnection::ExportScriptableSlots) &&
                 bus_.registerService(nom);
}

ServiceNotificationsEssai::~ServiceNotificationsEssai() {
    bus_.unregisterService(nom);
    bus_.unregisterObject(chemin);
    QDBusConnection::disconnectFromBus(QStringLiteral("serviceNotificationsEssai"));
}

void ServiceNotificationsEssai::repondre() {
    retenir_ = false;
    for (const auto& [appel, reponse] : std::exchange(retenues_, {}))
        bus_.send(appel.createReply(reponse));
}

void ServiceNotificationsEssai::cliquer(uint id) {
    bus_.send(QDBusMessage::createSignal(chemin, nom, QStringLiteral("ActionInvoked"))
              << id << QStringLiteral("default"));
    bus_.send(QDBusMessage::createSignal(chemin, nom, QStringLiteral("NotificationClosed"))
              << id << 2u);
}

bool ServiceNotificationsEssai::duClient() const {
    return message().service() == QDBusConnection::sessionBus().baseService();
}

QStringList ServiceNotificationsEssai::GetCapabilities() {
    if (!duClient())
        return capacites_;
    ++appels_;
    if (retenir_) {
        setDelayedReply(true);
        retenues_.append({message(), capacites_});
    }
    return capacites_;
}

uint ServiceNotificationsEssai::Notify(const QString& application, uint remplace,
                                       const QString& icone, const QString& titre,
                                       const QString& corps, const QStringList& actions,
                                       const QVariantMap& indications, int) {
    const uint id = remplace != 0 ? remplace : ++dernierId_;
    if (!duClient())
        return id;
    ++appels_;
    recues_.append({application, remplace, icone, titre, corps, actions, indications, id});
    if (retenir_) {
        setDelayedReply(true);
        retenues_.append({message(), id});
    }
    return id;
}

void ServiceNotificationsEssai::CloseNotification(uint) {}

QString ServiceNotificationsEssai::GetServerInformation(QString& vendeur, QString& version,
                                                        QString& versionSpecification) {
    vendeur = QStringLiteral("causoir");
    version = QStringLiteral("1");
    versionSpecification = QStringLiteral("1.2");
    return QStringLiteral("essai");
}

} // namespace causoir::essai
