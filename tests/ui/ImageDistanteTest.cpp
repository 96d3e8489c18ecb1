// Remote pictures fetched through the store's connection from the test server.
#include "ui/images/ImageDistante.hpp"

#include "DepotReel.hpp"
#include "ui/images/CacheImages.hpp"

#include <memory>

namespace causoir {
namespace {

class ImageDistanteTest : public ::testing::Test {
protected:
    ImageDistanteTest() {
        EXPECT_TRUE(DepotReel::attendre([this] {
            return reel.pret() && reel.depot->avatars()->contains(lea) &&
                   reel.depot->avatars()->contains(karim);
        }));
        image.definirDepotQml(&*reel.depotQml);
        image.definirCote(30);
    }

    QString chemin(const std::string& conv) const {
        return QString::fromStdString(reel.depot->avatars()->at(conv));
    }
    // The local copy of a server path, fetched as the item does.
    std::filesystem::path local(const QString& serveur) {
        std::optional<std::filesystem::path> resultat;
        bool fini = false;
        reel.depot->connexion()->fichier(serveur.toStdString(), [&](auto fichier) {
            resultat = std::move(fichier);
            fini = true;
        });
        EXPECT_TRUE(DepotReel::attendre([&] { return fini; }));
        return resultat.value_or(std::filesystem::path());
    }

    const std::string lea = "s:58213";
    const std::string karim = "s:49920";
    DepotReel reel;
    ImageDistante image;
};

TEST_F(ImageDistanteTest, LeDernierCheminLEmporte) {
    // The first path's result, arriving late, must not show.
    image.definirChemin(chemin(lea));
    image.definirChemin(chemin(karim));
    ASSERT_TRUE(DepotReel::attendre([&] { return image.pret(); }));
    const auto attendue = decoderImage(QString::fromStdString(local(chemin(karim)).string()), 30);
    EXPECT_EQ(image.image().size(), QSize(30, 30));
    EXPECT_EQ(image.image().convertToFormat(QImage::Format_ARGB32),
              attendue.convertToFormat(QImage::Format_ARGB32));

    // A new path shows the placeholder again until its picture is ready.
    image.definirChemin(chemin(lea));
    EXPECT_FALSE(image.pret());
    ASSERT_TRUE(DepotReel::attendre([&] { return image.pret(); }));
    image.definirChemin({});
    EXPECT_FALSE(image.pret());
}

TEST_F(ImageDistanteTest, SansConnexionRienNeSeCharge) {
    reel.depot->debrancher();
    image.definirChemin(chemin(lea));
    QCoreApplication::processEvents();
    EXPECT_FALSE(image.pret());
}

TEST_F(ImageDistanteTest, UnElementDetruitEnCoursNeRecoitRien) {
    auto ephemere = std::make_unique<ImageDistante>();
    ephemere->definirDepotQml(&*reel.depotQml);
    ephemere->definirCote(52);
    ephemere->definirChemin(chemin(karim));
    ephemere.reset();
    // The same path asked again completes after the first request.
    EXPECT_FALSE(local(chemin(karim)).empty());
    QCoreApplication::processEvents();
    EXPECT_FALSE(
        CacheImages::partage().trouver(QString::fromStdString(local(chemin(karim)).string()), 52));
}

} // namespace
} // namespace causoir
