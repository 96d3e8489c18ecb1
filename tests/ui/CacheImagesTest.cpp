// Pictures decoded at the shown size, cached by file and side.
#include "ui/images/CacheImages.hpp"

#include "connection/RepertoireTemporaire.hpp"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace causoir {
namespace {

class CacheImagesTest : public ::testing::Test {
protected:
    // A new file each time: the cache keys pictures by file and side, not by density.
    QString photo(int largeur, int hauteur) {
        // The pre-increment names the files 1.jpg, 2.jpg and so on, so two calls in one test never
        // share a path, even for equal dimensions.
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const auto chemin = QString::fromStdString(
            (dossier.chemin() / (std::to_string(++numero) + ".jpg")).string());
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(image.save(chemin, "JPG", 50));
        return chemin;
    }

    RepertoireTemporaire dossier;
    CacheImages cache;
    int numero = 0;
};

TEST_F(CacheImagesTest, DecodeeAuCoteAffichePasPlusGrande) {
    // The longer side is capped at side times density: 600 x 3 = 1800 takes 4000x3000 to
    // 1800x1350, while 1000x800 is already under 1800 and keeps its size.
    const std::vector<std::tuple<int, int, double, double, QSize>> cas{
        {4000, 3000, 600, 3, {1800, 1350}}, {3000, 4000, 600, 3, {1350, 1800}},
        {1000, 800, 600, 3, {1000, 800}},   {4000, 3000, 52, 2, {104, 78}},
        {4000, 3000, 600, 1, {600, 450}},
    };
    for (const auto& [largeur, hauteur, cote, densite, taille] : cas)
        EXPECT_EQ(cache.imagePour(photo(largeur, hauteur), cote, densite).size(), taille)
            << largeur << "x" << hauteur << " at " << cote << " x" << densite;
}

TEST_F(CacheImagesTest, UneEntreeParFichierEtCote) {
    const auto fichier = photo(1000, 800);
    // The key drops the fraction of the side, so 52, 52.5 and 52.9 all lead to one entry.
    EXPECT_EQ(CacheImages::cle(fichier, 52.9), fichier + "#52");
    EXPECT_FALSE(cache.trouver(fichier, 52).has_value());
    // 52 x 3 = 156 for the width; the height, 800 x 156 / 1000 = 124.8, rounds to 125.
    EXPECT_EQ(cache.imagePour(fichier, 52, 3).size(), QSize(156, 125));
    EXPECT_EQ(cache.imagePour(fichier, 30, 3).size(), QSize(90, 72));
    EXPECT_EQ(cache.imagePour(fichier, 52.5, 3).size(), QSize(156, 125));
    // Three requests, two entries: the one at 52.5 fell on the entry of side 52.
    EXPECT_EQ(cache.taille(), 2);
    EXPECT_TRUE(cache.trouver(fichier, 30).has_value());
}

TEST_F(CacheImagesTest, UnFichierIlisibleNeDonneRien) {
    const auto texte = QString::fromStdString((dossier.chemin() / "pas-une-image.png").string());
    QFile fichier(texte);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("pas une image");
    // Closing flushes the buffered bytes, so the cache meets real content that is no picture; the
    // second path has no file at all.
    fichier.close();
    for (const auto& chemin : {texte, texte + ".absent"})
        EXPECT_TRUE(cache.imagePour(chemin, 52, 2).isNull());
    EXPECT_EQ(cache.taille(), 0);
}

TEST(CacheImages, BorneeParSonBudget) {
    RepertoireTemporaire dossier;
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The budget is in bytes: 200 x 200 pixels of 4 bytes make 160,000, so 480,000 holds three of
    // the five pictures.
    CacheImages cache(3 * image.sizeInBytes());
    for (int numero = 0; numero < 5; ++numero) {
        const auto chemin =
            QString::fromStdString((dossier.chemin() / (std::to_string(numero) + ".png")).string());
        ASSERT_TRUE(image.save(chemin));
        EXPECT_FALSE(cache.imagePour(chemin, 200, 1).isNull());
    }
    EXPECT_EQ(cache.taille(), 3);
}

} // namespace
} // namespace causoir
