#include "Pictogramme.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>

namespace causoir {

namespace {

QString cheminRessource(const QUrl& source) {
    if (source.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + source.path();
    return source.toString();
}

} // namespace

Pictogramme::Pictogramme(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void Pictogramme::paint(QPainter* peintre) {
    QSvgRenderer rendu(cheminRessource(source_));
    if (!rendu.isValid() || width() <= 0 || height() <= 0)
        return;
    // Drawn at the screen's pixel density so that edges stay sharp.
    const qreal densite = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage image(QSize(int(std::ceil(width() * densite)), int(std::ceil(height() * densite))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::transparent);
    {
        QPainter dessin(&image);
        dessin.setRenderHint(QPainter::Antialiasing);
        rendu.render(&dessin, boundingRect());
        if (couleur_.isValid()) {
            dessin.setCompositionMode(QPainter::CompositionMode_SourceIn);
            dessin.fillRect(boundingRect(), couleur_);
        }
        if (rayon_ > 0) {
            // Clearing the outside, rather than clipping, keeps the rounded edges smooth.
            QPainterPath dehors;
            dehors.addRect(boundingRect());
            QPainterPath contour;
            contour.addRoundedRect(boundingRect(), rayon_, rayon_);
            dessin.setCompositionMode(QPainter::CompositionMode_Clear);
            dessin.fillPath(dehors.subtracted(contour), Qt::black);
        }
    }
    peintre->drawImage(boundingRect(), image);
}

void Pictogramme::definirSource(const QUrl& source) {
    if (source_ == source)
        return;
    source_ = source;
    update();
    emit sourceChanged();
}

void Pictogramme::definirCouleur(const QColor& couleur) {
    if (couleur_ == couleur)
        return;
    couleur_ = couleur;
    update();
    emit couleurChanged();
}

void Pictogramme::definirRayon(qreal rayon) {
    if (qFuzzyCompare(rayon_, rayon))
        return;
    rayon_ = rayon;
    update();
    emit rayonChanged();
}

} // namespace causoir
