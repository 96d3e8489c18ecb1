#include "Brouillons.hpp"

#include "ui/DepotQml.hpp"

namespace causoir {

Brouillons::Brouillons(const Depot& depot, QObject* parent)
    : QObject(parent)
    , abonnement_(depot.config().observer([this, &depot] {
        if (!depot.config()->has_value())
            textes_.clear();
    })) {}

Brouillons* Brouillons::create(QQmlEngine* moteur, QJSEngine* js) {
    const DepotQml* depot = DepotQml::create(moteur, js);
    return depot ? new Brouillons(depot->depot()) : nullptr;
}

QString Brouillons::texte(const QString& conv) const {
    return textes_.value(conv);
}

void Brouillons::garder(const QString& conv, const QString& texte) {
    if (conv.isEmpty())
        return;
    if (texte.isEmpty())
        textes_.remove(conv);
    else
        textes_.insert(conv, texte);
}

} // namespace causoir
