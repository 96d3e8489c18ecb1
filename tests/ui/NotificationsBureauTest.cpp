// Desktop notifications and the launcher entry, against services of the tests' own on the test
// session bus.
#include "ui/bureau/NotificationsBureau.hpp"

#include "DockEssai.hpp"
#include "ServiceNotificationsEssai.hpp"
#include "ui/bureau/EntreeLanceur.hpp"

#include <QDBusPendingReply>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// Readable failures.
void PrintTo(const QString& texte, std::ostream* sortie) {
    *sortie << '"' << texte.toStdString() << '"';
}

namespace causoir {
namespace {

using essai::DockEssai;
using essai::ServiceNotificationsEssai;

constexpr int patienceMs = 10'000; // only reached on failure

bool attendre(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, patienceMs);
}

// A call to `destination` over the app's connection, answered: what that connection sent
// before has reached the bus, and what the bus answered to it has come back.
bool allerRetour(const QString& destination, const QString& interface, const QString& methode) {
    const QDBusPendingCall appel =
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
            destination,
            interface == "org.freedesktop.DBus" ? "/org/freedesktop/DBus"
                                                : "/org/freedesktop/Notifications",
            interface, methode));
    const bool fini = attendre([&] { return appel.isFinished(); });
    QCoreApplication::processEvents();
    return fini;
}

TEST(NotificationsBureau, ChaqueConversationADeSaNotificationRemplaceeParLaSuivante) {
    ServiceNotificationsEssai service;
    ASSERT_TRUE(service.enService());
    NotificationsBureau notifications(QDBusConnection::sessionBus());

    notifications.montrer("s:58213", "Léa Tremblay", "On soupe ensemble jeudi ?");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 1; }));
    const auto premiere = service.recues().at(0);
    EXPECT_EQ(premiere.application, "Causoir");
    EXPECT_EQ(premiere.icone, "causoir");
    EXPECT_EQ(premiere.remplace, 0u);
    EXPECT_EQ(premiere.titre, "Léa Tremblay");
    EXPECT_EQ(premiere.corps, "On soupe ensemble jeudi ?");
    EXPECT_EQ(premiere.actions.value(0), "default");
    EXPECT_EQ(premiere.indications.value("desktop-entry").toString(), "causoir");

    notifications.montrer("s:61077", "Famille Roy", "Maman : Bonne fête 🎉");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 2; }));
    notifications.montrer("s:58213", "Léa Tremblay", "J'apporte le dessert 🍰");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 3; }));
    EXPECT_EQ(service.recues().at(1).remplace, 0u);
    EXPECT_NE(service.recues().at(1).id, premiere.id);
    EXPECT_EQ(service.recues().at(2).remplace, premiere.id);
    EXPECT_EQ(service.recues().at(2).corps, "J'apporte le dessert 🍰");
}

// A body is plain text: a service that reads markup gets it escaped, one that does not gets
// it as it is.
TEST(NotificationsBureau, LeCorpsResteDuTexte) {
    const QString corps = "Karim : <b>5 & 6</b> rue d'Auteuil 🙂";
    const struct {
        QStringList capacites;
        QString attendu;
    } cas[] = {
        {{"body", "body-markup"}, "Karim : &lt;b&gt;5 &amp; 6&lt;/b&gt; rue d'Auteuil 🙂"},
        {{"body"}, corps},
    };
    for (const auto& [capacites, attendu] : cas) {
        ServiceNotificationsEssai service(capacites);
        ASSERT_TRUE(service.enService());
        NotificationsBureau notifications(QDBusConnection::sessionBus());
        notifications.montrer("t:900117", "Nouvelles du quartier", corps);
        ASSERT_TRUE(attendre([&] { return service.recues().size() == 1; }));
        EXPECT_EQ(service.recues().at(0).corps, attendu) << capacites.join(',').toStdString();
    }
}

TEST(NotificationsBureau, UnClicDitLaConversation) {
    ServiceNotificationsEssai service;
    ASSERT_TRUE(service.enService());
    NotificationsBureau notifications(QDBusConnection::sessionBus());
    QSignalSpy activees(&notifications, &NotificationsBureau::activee);
    notifications.montrer("s:58213", "Léa Tremblay", "Salut");
    notifications.montrer("w:77114", "Sophie Lavoie", "Regarde ça");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 2; }));

    const auto sophie = std::ranges::find(service.recues(), QString("Sophie Lavoie"),
                                          &ServiceNotificationsEssai::Recue::titre);
    ASSERT_NE(sophie, service.recues().end());
    service.cliquer(sophie->id);
    ASSERT_TRUE(attendre([&] { return activees.size() == 1; }));
    EXPECT_EQ(activees.at(0).at(0).toString(), "w:77114");

    // Once clicked it is gone: the next one is a new notification.
    notifications.montrer("w:77114", "Sophie Lavoie", "Tu es là ?");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 3; }));
    EXPECT_EQ(service.recues().at(2).remplace, 0u);
}

// A slow service is never waited for; what comes for a conversation while the service has not
// yet named its notification replaces it once named, instead of piling up.
TEST(NotificationsBureau, UnServiceLentNeBloqueRien) {
    ServiceNotificationsEssai service;
    ASSERT_TRUE(service.enService());
    service.retenir();
    NotificationsBureau notifications(QDBusConnection::sessionBus());

    notifications.montrer("s:58213", "Léa Tremblay", "Un");
    EXPECT_EQ(service.appels(), 0);
    ASSERT_TRUE(attendre([&] { return service.appels() == 1; })); // its capabilities
    service.repondre();
    service.retenir();
    ASSERT_TRUE(attendre([&] { return service.appels() == 2; }));
    notifications.montrer("s:58213", "Léa Tremblay", "Deux");
    notifications.montrer("s:58213", "Léa Tremblay", "Trois");
    ASSERT_TRUE(allerRetour("org.freedesktop.Notifications", "org.freedesktop.Notifications",
                            "GetServerInformation"));
    EXPECT_EQ(service.appels(), 2);

    service.repondre();
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 2; }));
    EXPECT_EQ(service.recues().at(0).corps, "Un");
    EXPECT_EQ(service.recues().at(1).corps, "Trois");
    EXPECT_EQ(service.recues().at(1).remplace, service.recues().at(0).id);
    service.repondre();
}

// Without a service nothing fails; one that comes later shows the next notification, even
// when it comes while the answer "no service" is still on its way to the app.
TEST(NotificationsBureau, SansServiceRienNEchoue) {
    NotificationsBureau notifications(QDBusConnection::sessionBus());
    notifications.montrer("s:58213", "Léa Tremblay", "Personne n'écoute");
    // Blocking, without turning the event loop: the bus has answered, the app not read it yet.
    const QDBusMessage id = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "GetId"),
        QDBus::Block);
    ASSERT_EQ(id.type(), QDBusMessage::ReplyMessage);

    ServiceNotificationsEssai service;
    ASSERT_TRUE(service.enService());
    notifications.montrer("s:61077", "Famille Roy", "Et maintenant ?");
    ASSERT_TRUE(attendre([&] { return service.recues().size() == 1; }));
    EXPECT_EQ(service.recues().at(0).corps, "Et maintenant ?");
    ASSERT_TRUE(allerRetour("org.freedesktop.Notifications", "org.freedesktop.Notifications",
                            "GetServerInformation"));
    EXPECT_EQ(service.recues().size(), 1); // what waited before the service came is dropped
}

TEST(EntreeLanceur, LeNombreVaAuxDocks) {
    DockEssai dock;
    EntreeLanceur entree(QDBusConnection::sessionBus(), "causoir.desktop");

    for (const qint64 nombre : {3, 3, 0, 12})
        entree.publier(nombre);
    ASSERT_TRUE(attendre([&] { return dock.recues().size() == 3; }));
    const QList<std::pair<qint64, bool>> attendus{{3, true}, {0, false}, {12, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dock.recues().at(i).first, "application://causoir.desktop");
        EXPECT_EQ(dock.recues().at(i).second.value("count").toLongLong(), attendus.at(i).first);
        EXPECT_EQ(dock.recues().at(i).second.value("count-visible").toBool(),
                  attendus.at(i).second);
    }

    // A dock that starts later asks.
    const QDBusPendingReply<QString, QVariantMap> reponse = dock.bus().asyncCall(
        QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                       EntreeLanceur::chemin, EntreeLanceur::interface, "Query"));
    ASSERT_TRUE(attendre([&] { return reponse.isFinished(); }));
    ASSERT_FALSE(reponse.isError()) << reponse.error().message().toStdString();
    EXPECT_EQ(reponse.argumentAt<0>(), "application://causoir.desktop");
    EXPECT_EQ(reponse.argumentAt<1>().value("count").toLongLong(), 12);
}

} // namespace
} // namespace causoir
