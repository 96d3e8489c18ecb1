#include "Pictogramme.hpp"

#include <QCache>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <cmath>
#include <mutex>

namespace causoir {

namespace {

QString cheminRessource(const QUrl& source) {
    if (source.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + source.path();
    return source.toString();
}

// The symbol drawn at a size in pixels, tinted and rounded; null when the file is not a
// picture. Every row of a list draws the same few, so each drawing is kept.
QImage dessiner(const QUrl& source, QSize taille, qreal densite, const QColor& couleur,
                qreal rayon) {
    static std::mutex verrou;
    static QCache<QString, QImage> dessins(4 * 1024 * 1024);
    const QString cle = source.toString() + QLatin1Char('|') + QString::number(taille.width()) +
                        QLatin1Char('x') + QString::number(taille.height()) + QLatin1Char('|') +
                        QString::number(densite) + QLatin1Char('|') +
                        (couleur.isValid() ? couleur.name(QColor::HexArgb) : QString()) +
                        QLatin1Char('|') + QString::number(rayon);
    std::lock_guard garde(verrou);
    if (const QImage* trouve = dessins.object(cle))
        return *trouve;

    QSvgRenderer rendu(cheminRessource(source));
    if (!rendu.isValid())
        return {};
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(densite);
    image.fill(Qt::transparent);
    const QRectF cadre(QPointF(), QSizeF(taille) / densite);
    {
        QPainter dessin(&image);
        dessin.setRenderHint(QPainter::Antialiasing);
        rendu.render(&dessin, cadre);
        if (couleur.isValid()) {
            dessin.setCompositionMode(QPainter::CompositionMode_SourceIn);
            dessin.fillRect(cadre, couleur);
        }
        if (rayon > 0) {
            // Clearing the outside, rather than clipping, keeps the rounded edges smooth.
            QPainterPath dehors;
            dehors.addRect(cadre);
            QPainterPath contour;
            contour.addRoundedRect(cadre, rayon, rayon);
            dessin.setCompositionMode(QPainter::CompositionMode_Clear);
            dessin.fillPath(dehors.subtracted(contour), Qt::black);
        }
    }
    dessins.insert(cle, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    return image;
}

} // namespace

Pictogramme::Pictogramme(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void Pictogramme::paint(QPainter* peintre) {
    if (width() <= 0 || height() <= 0)
        return;
    // Drawn at the screen's pixel density so that edges stay sharp.
    const qreal densite = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize taille(int(std::ceil(width() * densite)), int(std::ceil(height() * densite)));
    const QImage image = dessiner(source_, taille, densite, couleur_, rayon_);
    if (!image.isNull())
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
