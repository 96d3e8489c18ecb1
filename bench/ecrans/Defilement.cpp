#include "Defilement.hpp"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace causoir::bancs {

namespace {

// Whether the view shows its first row whole (its last when `versLaFin`). A view of rows of
// varied heights places the rows it has not built by an estimate, which moves as it builds
// them: its own "at the beginning" or "at the end" may come before or after the row does.
bool bordEnVue(QQuickItem& vue, bool versLaFin) {
    const int nombre = vue.property("count").toInt();
    if (nombre == 0)
        return true;
    QQuickItem* ligne = nullptr;
    QMetaObject::invokeMethod(&vue, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, ligne),
                              Q_ARG(int, versLaFin ? nombre - 1 : 0));
    if (!ligne || !ligne->isVisible())
        return false;
    const double haut = vue.property("contentY").toReal();
    return versLaFin ? ligne->y() + ligne->height() <= haut + vue.height() : ligne->y() >= haut;
}

} // namespace

Defilement defiler(QQuickWindow& fenetre, QQuickItem& vue, double pas, std::size_t maximum) {
    using horloge = std::chrono::steady_clock;
    const auto depuis = [](horloge::time_point debut) {
        return std::chrono::duration<double, std::milli>(horloge::now() - debut).count();
    };
    Defilement mesures;
    while (mesures.images.size() < maximum && !bordEnVue(vue, pas > 0)) {
        const auto debut = horloge::now();
        vue.setProperty("contentY", vue.property("contentY").toReal() + pas);
        // Rendered now rather than at the platform's next update, which paces frames itself.
        QEvent demande(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&fenetre, &demande);
        mesures.images.push_back(depuis(debut));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mesures.etapes.push_back(depuis(debut));
    }
    return mesures;
}

double centile(std::vector<double> valeurs, double fraction) {
    if (valeurs.empty())
        return 0;
    const auto rang = std::min(valeurs.size(),
                               std::max<std::size_t>(
                                   1, std::size_t(std::ceil(fraction * double(valeurs.size()))))) -
                      1;
    std::ranges::nth_element(valeurs, valeurs.begin() + std::ptrdiff_t(rang));
    return valeurs[rang];
}

} // namespace causoir::bancs
