/*
 * Checks how a file received in base64 pieces replaces a cached copy. The pieces go to a temporary
 * file beside the destination, and only achever puts it in place; an object destroyed before that,
 * or a failed write, leaves the old copy as it was and no temporary file. Each test therefore
 * starts from a destination that holds "ancienne".
 */
#include "connection/FichierPartiel.hpp"

#include "RepertoireTemporaire.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace causoir {
namespace {

// A file that cannot be opened reads as an empty string.
std::string contenu(const std::filesystem::path& fichier) {
    std::ifstream flux(fichier, std::ios::binary);
    std::stringstream texte;
    texte << flux.rdbuf();
    return texte.str();
}

class FichierPartielTest : public ::testing::Test {
protected:
    RepertoireTemporaire repertoire;
    std::filesystem::path destination = repertoire.chemin() / "photo.png";

    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // test begins.
    void SetUp() override { std::ofstream(destination) << "ancienne"; }
};

TEST_F(FichierPartielTest, LesMorceauxRemplacentLaCopieAuBout) {
    {
        FichierPartiel partiel(destination);
        ASSERT_TRUE(partiel.ouvrir());
        EXPECT_EQ(FichierPartiel::temporaire(destination), repertoire.chemin() / ".photo.png.part");
        partiel.ajouterBase64("Qm9u");
        // Skipped without spoiling the rest: the pieces around it still join into "Bonjour".
        partiel.ajouterBase64("pas du base64");
        partiel.ajouterBase64("am91cg==");
        EXPECT_EQ(contenu(destination), "ancienne");
        EXPECT_TRUE(partiel.achever());
    }
    EXPECT_EQ(contenu(destination), "Bonjour");
    EXPECT_FALSE(std::filesystem::exists(FichierPartiel::temporaire(destination)));
}

TEST_F(FichierPartielTest, InterrompuIlNeLaisseRien) {
    {
        // The block ends without achever, so the destructor has done its cleaning before the
        // checks.
        FichierPartiel partiel(destination);
        ASSERT_TRUE(partiel.ouvrir());
        partiel.ajouterBase64("Qm9u");
    }
    EXPECT_EQ(contenu(destination), "ancienne");
    EXPECT_FALSE(std::filesystem::exists(FichierPartiel::temporaire(destination)));
}

// A disk that fills up must not put a truncated file in place of the cached copy.
TEST_F(FichierPartielTest, UneEcritureRateeNeRemplacePasLaCopie) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "pas de /dev/full";
    // The temporary path leads to a device that opens normally but refuses every write for lack of
    // space.
    std::filesystem::create_symlink("/dev/full", FichierPartiel::temporaire(destination));
    {
        FichierPartiel partiel(destination);
        ASSERT_TRUE(partiel.ouvrir());
        // Valid base64, 6,144 bytes once decoded, so only the write can fail.
        partiel.ajouterBase64(std::string(8192, 'A'));
        EXPECT_FALSE(partiel.achever());
    }
    EXPECT_EQ(contenu(destination), "ancienne");
    // exists follows links and /dev/full is there, so false means the link itself was removed.
    EXPECT_FALSE(std::filesystem::exists(FichierPartiel::temporaire(destination)));
}

} // namespace
} // namespace causoir
