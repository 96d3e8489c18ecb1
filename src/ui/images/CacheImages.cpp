#include "CacheImages.hpp"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace causoir {

namespace {

// QCache counts costs as int: kilobytes keep large pictures within range.
int coutEnKo(const QImage& image) {
    return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024));
}

} // namespace

CacheImages::CacheImages(qsizetype budget)
    : images_(qsizetype(std::max<qsizetype>(1, budget / 1024))) {}

CacheImages& CacheImages::partage() {
    static CacheImages cache;
    return cache;
}

QString CacheImages::cle(const QString& fichier, double cote) {
    return fichier + QLatin1Char('#') + QString::number(qint64(cote));
}

std::optional<QImage> CacheImages::trouver(const QString& fichier, double cote) {
    std::lock_guard garde(verrou_);
    if (const QImage* image = images_.object(cle(fichier, cote)))
        return *image;
    return std::nullopt;
}

QImage CacheImages::imagePour(const QString& fichier, double cote, double densite) {
    if (auto image = trouver(fichier, cote))
        return *image;
    QImage image = decoderImage(fichier, cote * densite);
    if (image.isNull())
        return image;
    std::lock_guard garde(verrou_);
    // A picture above the whole budget is shown but not kept.
    images_.insert(cle(fichier, cote), new QImage(image), coutEnKo(image));
    return image;
}

qsizetype CacheImages::taille() {
    std::lock_guard garde(verrou_);
    return images_.size();
}

QImage decoderImage(const QString& fichier, double limite) {
    const auto reduite = [limite](QSize taille) -> std::optional<QSize> {
        if (!(limite < taille.width() || limite < taille.height()))
            return std::nullopt;
        const double facteur = std::min(limite / taille.width(), limite / taille.height());
        return QSize(std::max(1, int(std::lround(taille.width() * facteur))),
                     std::max(1, int(std::lround(taille.height() * facteur))));
    };
    QImageReader lecteur(fichier);
    lecteur.setAutoTransform(true);
    const QSize taille = lecteur.size();
    if (taille.isValid()) {
        if (const auto cible = reduite(taille))
            lecteur.setScaledSize(*cible);
    }
    QImage image = lecteur.read();
    if (image.isNull() && lecteur.scaledSize().isValid()) {
        // The format cannot decode at a reduced size: the full picture is kept.
        QImageReader complet(fichier);
        complet.setAutoTransform(true);
        return complet.read();
    }
    // A format that tells no size before decoding is reduced afterwards.
    if (!taille.isValid() && !image.isNull()) {
        if (const auto cible = reduite(image.size()))
            return image.scaled(*cible, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace causoir
