/*
 * Loads a picture in three steps that carry the generation they were started with: charger asks
 * the connection for a local file, recevoirFichier looks in the cache or decodes on the pool, and
 * appliquer stores the image and requests a repaint. Changing the store, path or side restarts the
 * chain, while the fill mode and radius only redraw what is held. paint works from that image
 * alone and starts no loading.
 */
#include "ImageDistante.hpp"

#include "CacheImages.hpp"
#include "ui/DepotQml.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QThreadPool>
#include <algorithm>

namespace causoir {

ImageDistante::ImageDistante(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void ImageDistante::definirDepotQml(DepotQml* depot) {
    if (depotQml_ == depot)
        return;
    depotQml_ = depot;
    charger();
    emit depotChanged();
}

void ImageDistante::definirChemin(const QString& chemin) {
    if (chemin_ == chemin)
        return;
    chemin_ = chemin;
    charger();
    emit cheminChanged();
}

void ImageDistante::definirCote(qreal cote) {
    if (qFuzzyCompare(cote_, cote))
        return;
    cote_ = cote;
    charger();
    emit coteChanged();
}

void ImageDistante::definirRemplir(bool remplir) {
    if (remplir_ == remplir)
        return;
    remplir_ = remplir;
    update();
    emit remplirChanged();
}

void ImageDistante::definirRayon(qreal rayon) {
    if (qFuzzyCompare(rayon_, rayon))
        return;
    rayon_ = rayon;
    update();
    emit rayonChanged();
}

void ImageDistante::componentComplete() {
    // The base call comes first because it sets what isComponentComplete() reports; until then
    // charger fetches nothing.
    QQuickPaintedItem::componentComplete();
    charger();
}

void ImageDistante::charger() {
    // Counted before the early returns, so that clearing the path also invalidates a fetch or
    // decode under way; the old picture goes at once.
    ++generation_;
    appliquer(generation_, QImage());
    // QML sets the properties one by one: wait for all of them.
    if (!isComponentComplete() || chemin_.isEmpty() || !depotQml_ || cote_ <= 0)
        return;
    const auto connexion = depotQml_->depot().connexion();
    if (!connexion)
        return;
    QPointer<ImageDistante> moi(this);
    connexion->fichier(chemin_.toStdString(), [moi, generation = generation_](
                                                  std::optional<std::filesystem::path> local) {
        if (moi && local)
            moi->recevoirFichier(generation, QString::fromStdString(local->string()));
    });
}

void ImageDistante::recevoirFichier(std::uint64_t generation, const QString& fichier) {
    if (generation != generation_)
        return;
    // Scrolling back to a picture decoded before shows it without a round trip to the pool.
    if (const auto image = CacheImages::partage().trouver(fichier, cote_)) {
        appliquer(generation, *image);
        return;
    }
    const qreal densite =
        window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    QPointer<ImageDistante> moi(this);
    // The side and density are copied and the poster is taken here, on the main thread, so that
    // the pool thread never reads the item. The generation check above also means that depotQml_
    // is still the non-null one charger tested.
    QThreadPool::globalInstance()->start(
        [moi, generation, fichier, cote = cote_, densite, poster = depotQml_->poster()] {
            const QImage image = CacheImages::partage().imagePour(fichier, cote, densite);
            // Back on the main thread, where the item may have gone meanwhile.
            poster([moi, generation, image] {
                if (moi)
                    moi->appliquer(generation, image);
            });
        });
}

void ImageDistante::appliquer(std::uint64_t generation, const QImage& image) {
    // A null image over none changes nothing, so a failed decode causes neither repaint nor
    // signal.
    if (generation != generation_ || (image.isNull() && image_.isNull()))
        return;
    const bool etaitPret = pret();
    image_ = image;
    update();
    if (pret() != etaitPret)
        emit pretChanged();
}

void ImageDistante::paint(QPainter* peintre) {
    if (image_.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF cadre = boundingRect();
    const qreal largeur = image_.width();
    const qreal hauteur = image_.height();
    // A 200 × 100 picture in a 100 × 100 item: filling takes max(0.5, 1) = 1 and overflows by 50
    // on the left and right; fitting takes 0.5 and leaves 25 above and below.
    const qreal echelle = remplir_ ? std::max(cadre.width() / largeur, cadre.height() / hauteur)
                                   : std::min(cadre.width() / largeur, cadre.height() / hauteur);
    const QRectF cible(cadre.center().x() - largeur * echelle / 2,
                       cadre.center().y() - hauteur * echelle / 2, largeur * echelle,
                       hauteur * echelle);
    // Filling a rounded shape with the picture as a brush keeps the edges antialiased, which a
    // clip path would not.
    QBrush pinceau(image_);
    // A textured brush starts at the item's origin and repeats, so it is moved and scaled to make
    // the picture's corner land on the target's; drawing only the visible part hides the repeats.
    pinceau.setTransform(QTransform::fromTranslate(cible.x(), cible.y()).scale(echelle, echelle));
    peintre->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    peintre->setPen(Qt::NoPen);
    peintre->setBrush(pinceau);
    const QRectF visible = cadre.intersected(cible);
    // Limited to half of each visible side: a radius of 50 on a fitted 100 × 50 picture becomes
    // 25.
    const qreal rayon = std::min({rayon_, visible.width() / 2, visible.height() / 2});
    peintre->drawRoundedRect(visible, rayon, rayon);
}

} // namespace causoir
