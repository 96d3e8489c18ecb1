#include "CompteNonLues.hpp"

#include <QMetaObject>

namespace causoir {

CompteNonLues::CompteNonLues(const Depot& depot, QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , SingletonApplication(this)
    , depot_(depot)
    , lanceur_(std::move(bus), QStringLiteral("causoir.desktop")) {
    // Every field the count reads: conversations and services, what hides or mutes them, and
    // what keeps them under "Tout".
    const auto suivre = [this](const auto& champ) {
        abonnements_.push_back(champ.observer([this] { planifier(); }));
    };
    suivre(depot_.convs());
    suivre(depot_.services());
    suivre(depot_.privees());
    suivre(depot_.spam());
    suivre(depot_.archivesCausoir());
    suivre(depot_.sourdine());
    suivre(depot_.epingles());
    suivre(depot_.cacherApresJours());
    // Once at start whatever the count, so a dock forgets a count left by an earlier run.
    nombre_ = static_cast<int>(depot_.nonLues());
    lanceur_.publier(nombre_);
}

QString CompteNonLues::titre() const {
    const QString nom = QStringLiteral("Causoir");
    return nombre_ > 0 ? QStringLiteral("%1 (%2)").arg(nom).arg(nombre_) : nom;
}

void CompteNonLues::planifier() {
    if (planifie_)
        return;
    planifie_ = true;
    QMetaObject::invokeMethod(this, &CompteNonLues::compter, Qt::QueuedConnection);
}

void CompteNonLues::compter() {
    planifie_ = false;
    const int nombre = static_cast<int>(depot_.nonLues());
    if (nombre == nombre_)
        return;
    nombre_ = nombre;
    lanceur_.publier(nombre);
    emit nombreChanged();
}

} // namespace causoir
