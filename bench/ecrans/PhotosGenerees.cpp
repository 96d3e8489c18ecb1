/*
 * Paints each picture on one shared canvas, a vertical gradient under twelve translucent ellipses,
 * and saves it as PNG. Colours and positions are computed from the rank, so a run always paints
 * the same set.
 */
#include "PhotosGenerees.hpp"

#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace causoir::bancs {

QStringList ecrirePhotos(const std::filesystem::path& dossier, int nombre, QSize taille) {
    QStringList chemins;
    // One canvas for all: the bench's own allocations stay out of the memory it measures.
    QImage toile(taille, QImage::Format_RGB32);
    for (int rang = 0; rang < nombre; ++rang) {
        // The opaque gradient covers the whole canvas, so nothing of the previous picture shows
        // through.
        QPainter peintre(&toile);
        QLinearGradient ciel(0, 0, 0, taille.height());
        ciel.setColorAt(0, QColor::fromHsv((rang * 37) % 360, 120, 230));
        ciel.setColorAt(1, QColor::fromHsv((rang * 37 + 90) % 360, 200, 90));
        peintre.fillRect(toile.rect(), ciel);
        peintre.setPen(Qt::NoPen);
        for (int forme = 0; forme < 12; ++forme) {
            peintre.setBrush(QColor::fromHsv((rang * 53 + forme * 29) % 360, 160, 200, 160));
            peintre.drawEllipse(QPoint((rang * 97 + forme * 173) % taille.width(),
                                       (rang * 61 + forme * 89) % taille.height()),
                                taille.width() / (4 + forme % 5),
                                taille.height() / (5 + forme % 3));
        }
        // Painting must be finished before the writer reads the canvas; the painter's destructor
        // would only run after the write.
        peintre.end();
        const auto chemin =
            QString::fromStdString((dossier / ("photo-" + std::to_string(rang) + ".png")).string());
        QImageWriter ecrivain(chemin, "png");
        // Light compression: the pictures are written fast, and decoded the same.
        ecrivain.setQuality(90);
        // A failed write leaves its path out: callers compare the list's size with `nombre`, as
        // mesurerMemoire does.
        if (ecrivain.write(toile))
            chemins.append(chemin);
    }
    return chemins;
}

} // namespace causoir::bancs
