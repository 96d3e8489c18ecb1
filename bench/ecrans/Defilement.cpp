#include "Defilement.hpp"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace causoir::bancs {

Defilement defiler(QQuickWindow& fenetre, QQuickItem& vue, double pas, std::size_t maximum) {
    using horloge = std::chrono::steady_clock;
    const auto depuis = [](horloge::time_point debut) {
        return std::chrono::duration<double, std::milli>(horloge::now() - debut).count();
    };
    const char* bout = pas > 0 ? "atYEnd" : "atYBeginning";
    Defilement mesures;
    while (mesures.images.size() < maximum && !vue.property(bout).toBool()) {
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
