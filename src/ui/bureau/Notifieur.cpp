#include "Notifieur.hpp"

#include "store/FusionFil.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <QGuiApplication>
#include <QQuickWindow>

namespace causoir {

namespace {

// The sender and the text, or the text alone when the sender is the conversation itself (one
// to one) or unnamed.
QString corps(const Msg& message, const Conv& conv) {
    const std::string texte = message.text.empty() ? libellePieces(message) : message.text;
    if (message.sender.empty() || message.sender == conv.name)
        return enTexte(texte);
    return enTexte(message.sender + " : " + texte);
}

} // namespace

Notifieur::Notifieur(const Depot& depot, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , SingletonApplication(this)
    , depot_(depot)
    , notifications_(std::move(bus))
    , abonnement_(depot_.arrivees().observerCles(
          [this](const ClesChangees& convs) { surArrivees(convs); })) {
    connect(&notifications_, &NotificationsBureau::activee, this, &Notifieur::surActivation);
}

void Notifieur::surArrivees(const ClesChangees& convs) {
    // Every key at once is sign-out emptying the table: nothing arrived.
    if (convs.toutes() || *depot_.premierPlan())
        return;
    for (const std::string& id : convs.cles()) {
        const auto arrivee = depot_.arrivees()->find(id);
        const auto conv = depot_.trouverConv(id);
        if (arrivee == depot_.arrivees()->end() || arrivee->second.fromMe || !conv ||
            !depot_.suivie(*conv))
            continue;
        notifications_.montrer(enTexte(id), nomAffiche(*conv), corps(arrivee->second, *conv));
    }
}

void Notifieur::surActivation(const QString& conv) {
    for (QWindow* fenetre : QGuiApplication::topLevelWindows()) {
        if (!qobject_cast<QQuickWindow*>(fenetre))
            continue;
        // Back from the task bar as it was left, maximised or not.
        fenetre->setWindowStates(fenetre->windowStates() & ~Qt::WindowMinimized);
        fenetre->setVisible(true);
        fenetre->raise();
        fenetre->requestActivate();
    }
    emit conversationDemandee(conv);
}

} // namespace causoir
