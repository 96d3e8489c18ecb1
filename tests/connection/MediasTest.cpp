/*
 * Checks how a connection fetches remote files into its cache. A request travels as a "get" frame,
 * its pieces build a partial file, and the finished copy is then returned without asking again
 * while it is fresh; a copy this connection has not confirmed is asked for with its digest. The
 * tests count the "get" frames to tell a cached answer from a transfer, and list the cache
 * directory to catch leftovers. A failed transfer answers with an empty optional and leaves the
 * earlier copy in place.
 */
#include "BancConnexion.hpp"
#include "connection/FichierPartiel.hpp"
#include "connection/HachageFichier.hpp"
#include "model/LectureJson.hpp"

#include <fstream>
#include <sstream>

namespace causoir {
namespace {

using essai::Comportement;

std::string contenu(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    std::stringstream texte;
    texte << flux.rdbuf();
    return texte.str();
}

// Bytes of every value, so that a piece lost, doubled or shifted shows.
std::string octets(std::size_t taille, char graine) {
    std::string texte(taille, '\0');
    // As 7 and 256 share no factor, the pattern repeats only every 256 bytes. A piece of 4,000
    // bytes is 15 periods and 160 bytes, so two pieces put in the wrong order would show. Another
    // seed shifts the pattern, which tells two versions of a file apart.
    for (std::size_t i = 0; i < taille; ++i)
        texte[i] = static_cast<char>((i * 7 + std::size_t(graine)) % 256);
    return texte;
}

class MediasTest : public BancConnexion {
protected:
    // The files of the cache directory, the temporary ones included.
    std::vector<std::string> fichiersDuCache(const ConnexionServeur& connexion) {
        // Compared whole by the tests, so a forgotten temporary file makes them fail.
        std::vector<std::string> noms;
        for (const auto& entree : std::filesystem::directory_iterator(connexion.cache()))
            noms.push_back(entree.path().filename().string());
        return noms;
    }
};

TEST_F(MediasTest, TroisMorceauxFontLeFichierPuisLaCopieFraicheSuffit) {
    const auto donnees = octets(10'000, 'a');
    serveur.medias().ajouter("/photos/vacances/lac.JPEG", donnees);
    // 10,000 bytes then travel as 4,000, 4,000 and 2,000.
    serveur.definirComportement(Comportement{.taillePiece = 4'000});
    auto connexion = brancher();

    const auto local = fichier(*connexion, "/photos/vacances/lac.JPEG");
    ASSERT_TRUE(local);
    EXPECT_EQ(*local, connexion->cheminCache("/photos/vacances/lac.JPEG"));
    EXPECT_EQ(local->extension(), ".JPEG");
    EXPECT_EQ(contenu(*local), donnees);
    EXPECT_EQ(fichiersDuCache(*connexion), std::vector{local->filename().string()});

    // The second call gets the same path from the cache; the count of one request below proves it.
    EXPECT_EQ(fichier(*connexion, "/photos/vacances/lac.JPEG"), local);
    EXPECT_EQ(recues("get").size(), 1u);
}

TEST_F(MediasTest, InchangeGardeLeFichierEtRenouvelleLaFraicheur) {
    serveur.medias().ajouter("/a.png", octets(3'000, 'b'));
    const auto premier = fichier(*brancher(), "/a.png");
    ASSERT_TRUE(premier);

    // A new connection knows nothing of what the first one confirmed: it asks with the digest.
    auto connexion = brancher();
    EXPECT_EQ(fichier(*connexion, "/a.png"), premier);
    const auto gets = recues("get");
    ASSERT_EQ(gets.size(), 2u);
    // The second request carries the digest of the cached copy, which lets the server answer that
    // nothing changed. The first had no copy to describe.
    EXPECT_EQ(chaine(gets[1].at("get").as_object(), "sha256"), sha256Fichier(*premier));
    EXPECT_EQ(chaine(gets[0].at("get").as_object(), "sha256"), "");
    EXPECT_EQ(contenu(*premier), octets(3'000, 'b'));

    // The unchanged answer made the copy fresh for this connection, so a third call sends nothing.
    EXPECT_EQ(fichier(*connexion, "/a.png"), premier);
    EXPECT_EQ(recues("get").size(), 2u);
}

TEST_F(MediasTest, DeuxAppelsDuMemeCheminPartagentUnTransfert) {
    serveur.medias().ajouter("/partage.png", octets(200'000, 'c'));
    auto connexion = brancher();
    std::vector<std::optional<std::filesystem::path>> resultats;
    // The second call is made before the loop has delivered any answer; it joins the transfer
    // under way, and both callbacks get the same path.
    for (int i = 0; i < 2; ++i)
        connexion->fichier("/partage.png", [&](auto local) { resultats.push_back(local); });
    ASSERT_TRUE(attendre([&] { return resultats.size() == 2; }));
    ASSERT_TRUE(resultats[0]);
    EXPECT_EQ(resultats[0], resultats[1]);
    EXPECT_EQ(recues("get").size(), 1u);
}

TEST_F(MediasTest, AuPlusTroisTransfertsALaFois) {
    // The server never answers a file request, so a transfer can end only at its limit of 1 s.
    serveur.definirComportement(Comportement{.fichiersMuets = true});
    auto delais = delaisCourts();
    delais.limiteTransfert = 1s;
    auto connexion = brancher(delais);
    int finis = 0;
    // Four different paths, since calls for the same one would share a transfer and a slot.
    for (const auto* chemin : {"/1.png", "/2.png", "/3.png", "/4.png"})
        connexion->fichier(chemin, [&](auto local) {
            EXPECT_FALSE(local);
            ++finis;
        });
    ASSERT_TRUE(attendreRecues("get", 3));
    // Well under the 1 s limit: a fourth request sent too early would have time to arrive.
    executerPendant(100ms);
    EXPECT_EQ(recues("get").size(), 3u);
    // The first three end at their time limit; then the fourth is asked for.
    ASSERT_TRUE(attendre([&] { return finis == 4; }));
    EXPECT_EQ(recues("get").size(), 4u);
}

TEST_F(MediasTest, UnMorceauQuiNEstPasDuBase64EstIgnore) {
    const auto donnees = octets(5'000, 'd');
    serveur.medias().ajouter("/doc.pdf", donnees);
    // The bad piece is dropped and the good ones still make the exact file, so the transfer does
    // not fail.
    serveur.definirComportement(Comportement{.taillePiece = 2'000, .pieceInvalide = true});
    const auto local = fichier(*brancher(), "/doc.pdf");
    ASSERT_TRUE(local);
    EXPECT_EQ(contenu(*local), donnees);
}

TEST_F(MediasTest, UnTransfertCoupeLaisseLAncienneCopieEtAucunPart) {
    serveur.medias().ajouter("/gros.png", octets(1'000, 'e'));
    const auto ancien = fichier(*brancher(), "/gros.png");
    ASSERT_TRUE(ancien);

    serveur.medias().ajouter("/gros.png", octets(100'000, 'f'));
    // The new version needs 100 pieces of 1,000 bytes and the link drops after three, so the file
    // cannot be complete.
    serveur.definirComportement(Comportement{.taillePiece = 1'000, .coupureApresPieces = 3});
    // A new connection, because the first one would take its copy as fresh and ask for nothing.
    auto connexion = brancher();
    // The caller gets no path even though the old copy is still on disk.
    EXPECT_EQ(fichier(*connexion, "/gros.png"), std::nullopt);
    EXPECT_EQ(contenu(*ancien), octets(1'000, 'e'));
    EXPECT_FALSE(std::filesystem::exists(FichierPartiel::temporaire(*ancien)));
    EXPECT_EQ(fichiersDuCache(*connexion), std::vector{ancien->filename().string()});
}

TEST_F(MediasTest, CheminsRefusesNeDonnentRien) {
    auto connexion = brancher();
    EXPECT_EQ(fichier(*connexion, "medias/sans-barre.png"), std::nullopt);
    EXPECT_EQ(fichier(*connexion, "/inconnu.png"), std::nullopt);
    // The path without a leading slash is refused before anything is sent; only the unknown file
    // reached the server.
    EXPECT_EQ(recues("get").size(), 1u);
    EXPECT_TRUE(fichiersDuCache(*connexion).empty());
}

TEST_F(MediasTest, SansLienLaCopieEnCacheEstRendueAussitot) {
    serveur.medias().ajouter("/b.png", octets(100, 'g'));
    const auto local = fichier(*brancher(), "/b.png");
    ASSERT_TRUE(local);
    auto config = configuration();
    // The cache directory is named after the server's address, so the same address leads to the
    // copy the first connection left.
    config.adresse = serveur.adresse();
    auto horsLigne = creer(config); // never started: no link
    // With no link to confirm it, the copy on disk is returned as it is.
    EXPECT_EQ(fichier(*horsLigne, "/b.png"), local);
}

} // namespace
} // namespace causoir
