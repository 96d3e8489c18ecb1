#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace causoir {

class DepotQml;

// A picture of the server shown from its server path: the file is fetched through the store's
// connection into the media cache, decoded on a pool thread at the shown side (see
// CacheImages), and drawn filling or fitting the item, clipped to rounded corners. The file and
// the decoded picture come back through the app's poster (from `depot`). Until a
// picture is ready `pret` is false and the caller shows its placeholder. Each change of path
// starts over; results of an earlier path, or for a destroyed item, are dropped. Without a
// connection, or when the file cannot be fetched or decoded, nothing is shown and nothing is
// reported.
//
// Main thread only (GUI); it never blocks it. Decorative: the control around it carries the
// accessible name.
class ImageDistante : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(causoir::DepotQml* depot READ depotQml WRITE definirDepotQml NOTIFY depotChanged)
    // The server path; empty when the store knows no picture.
    Q_PROPERTY(QString chemin READ chemin WRITE definirChemin NOTIFY cheminChanged)
    // The largest side at which the picture is shown, in points: decoding is limited to it.
    Q_PROPERTY(qreal cote READ cote WRITE definirCote NOTIFY coteChanged)
    // True: the picture fills the item and is cropped; false: it fits inside.
    Q_PROPERTY(bool remplir READ remplir WRITE definirRemplir NOTIFY remplirChanged)
    // The corner radius of the clip; half the side makes a circle.
    Q_PROPERTY(qreal rayon READ rayon WRITE definirRayon NOTIFY rayonChanged)
    Q_PROPERTY(bool pret READ pret NOTIFY pretChanged)

public:
    explicit ImageDistante(QQuickItem* parent = nullptr);

    void paint(QPainter* peintre) override;

    // Takes pictures through that store's connection; null takes none.
    DepotQml* depotQml() const { return depotQml_; }
    void definirDepotQml(DepotQml* depot);
    QString chemin() const { return chemin_; }
    void definirChemin(const QString& chemin);
    qreal cote() const { return cote_; }
    void definirCote(qreal cote);
    bool remplir() const { return remplir_; }
    void definirRemplir(bool remplir);
    qreal rayon() const { return rayon_; }
    void definirRayon(qreal rayon);
    bool pret() const { return !image_.isNull(); }
    // The decoded picture shown, null while there is none.
    QImage image() const { return image_; }

signals:
    void depotChanged();
    void cheminChanged();
    void coteChanged();
    void remplirChanged();
    void rayonChanged();
    void pretChanged();

protected:
    void componentComplete() override;

private:
    void charger();
    void recevoirFichier(std::uint64_t generation, const QString& fichier);
    void appliquer(std::uint64_t generation, const QImage& image);

    DepotQml* depotQml_ = nullptr;
    QString chemin_;
    qreal cote_ = 0;
    bool remplir_ = true;
    qreal rayon_ = 0;
    QImage image_;
    // Grows at each start, so that only the latest start's result is shown.
    std::uint64_t generation_ = 0;
};

} // namespace causoir
