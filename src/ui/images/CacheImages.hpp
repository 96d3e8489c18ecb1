#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <mutex>
#include <optional>

namespace causoir {

// Decoded pictures of local files, each limited to the side at which it is shown, kept in
// memory by file and side so that scrolling back does not decode again. Pictures are decoded
// at reduced size when they are larger than needed, and never enlarged.
//
// Thread-safe: decoding runs on the caller's thread (a pool thread in the app) without the
// lock; only the lookups and insertions hold it. The least recently used pictures go first once
// the cache holds more than its budget.
class CacheImages {
public:
    // Bytes of decoded pixels kept at most: a few screens of thread pictures (about 1 MB each
    // at their 600-point side) and thousands of avatars, within a phone app's memory.
    static constexpr qsizetype budgetParDefaut = 32 * 1024 * 1024;

    explicit CacheImages(qsizetype budget = budgetParDefaut);

    // The application's cache, created on first use.
    static CacheImages& partage();

    // The key of a file shown at a side: the path, "#", the side cut to an integer.
    static QString cle(const QString& fichier, double cote);

    // The picture of the file at most `cote` × `densite` pixels on its larger side; a null
    // image when the file cannot be read or decoded (nothing is then kept).
    QImage imagePour(const QString& fichier, double cote, double densite);

    // The picture already decoded for that file and side, without decoding; none if absent.
    std::optional<QImage> trouver(const QString& fichier, double cote);

    // How many pictures it holds.
    qsizetype taille();

private:
    std::mutex verrou_;
    QCache<QString, QImage> images_;
};

// Decodes a picture file, scaled down (never up) so that its larger side is at most `limite`
// pixels; a null image when it cannot be read. Pure, callable from any thread.
QImage decoderImage(const QString& fichier, double limite);

} // namespace causoir
