#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace causoir {

// An SVG image of the application's resources, drawn crisp at the item's size, optionally
// in one colour (symbols) and clipped to a rounded rectangle (logos). Decorative: hidden from
// screen readers; the control that holds it carries the name. Main thread only (GUI); a
// source that cannot be read draws nothing.
class Pictogramme : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    // A "qrc:" or ":" URL of an SVG file.
    Q_PROPERTY(QUrl source READ source WRITE definirSource NOTIFY sourceChanged)
    // The colour every drawn pixel takes; invalid (the default) keeps the image's colours.
    Q_PROPERTY(QColor couleur READ couleur WRITE definirCouleur NOTIFY couleurChanged)
    Q_PROPERTY(qreal rayon READ rayon WRITE definirRayon NOTIFY rayonChanged)

public:
    explicit Pictogramme(QQuickItem* parent = nullptr);

    void paint(QPainter* peintre) override;

    QUrl source() const { return source_; }
    void definirSource(const QUrl& source);
    QColor couleur() const { return couleur_; }
    void definirCouleur(const QColor& couleur);
    qreal rayon() const { return rayon_; }
    void definirRayon(qreal rayon);

signals:
    void sourceChanged();
    void couleurChanged();
    void rayonChanged();

private:
    QUrl source_;
    QColor couleur_;
    qreal rayon_ = 0;
};

} // namespace causoir
