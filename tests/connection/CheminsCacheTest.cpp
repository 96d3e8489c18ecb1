/*
 * Checks, from tables of inputs and expected results, how a server address becomes a cache
 * directory, how a remote path becomes a file name in it, and what the base64 decoder accepts.
 */
#include "connection/CheminsCache.hpp"

#include "connection/Base64.hpp"

#include <gtest/gtest.h>

namespace causoir {
namespace {

TEST(CheminsCacheTest, RepertoireDuServeurSansRienQuiEnSorte) {
    const std::filesystem::path base = "/caches";
    // Each refused character gives one underscore: in "[::1]:47800" the bracket and two colons
    // make three, then "]:" makes two. Dots stay in a mixed name, but a name made only of dots has
    // each one replaced.
    const std::vector<std::pair<std::string, std::string>> cas{
        {"[::1]:47800", "___1__47800"},
        {"serveur-maison.local:47800", "serveur-maison.local_47800"},
        {"café.lan", "café.lan"}, // Unicode letters are kept
        {"a/../b c", "a_.._b_c"}, // no separator can reach the path
        {".", "_"},               // nor a name that means this directory
        {"..", "__"},             // or its parent
        {"", "_"},
        {"...", "___"},
    };
    for (const auto& [adresse, nom] : cas)
        EXPECT_EQ(repertoireCache(base, adresse), base / "distant" / nom) << adresse;
}

TEST(CheminsCacheTest, NomEtExtensionDuFichier) {
    const std::filesystem::path rep = "/r";
    // The whole name is pinned: with another stem, copies already in a cache would no longer be
    // found.
    EXPECT_EQ(cheminCache(rep, "/a/b/photo.JPEG"), rep / "c788895b705a33f303e185658f6419e8.JPEG");
    // The extension starts at the last dot of the last non-empty component, loses characters such
    // as "-" and "é", and stops at eight letters. When nothing is left after the dot, the dot goes
    // too.
    const std::vector<std::pair<std::string, std::string>> extensions{
        {"/a/b/photo.JPEG", ".JPEG"},
        {"/a/b/archive.tar.gz", ".gz"},
        {"/a/b/noext", ""},
        {"/a/b/x.jp-g", ".jpg"},
        {"/a/b/y.abcdefghijk", ".abcdefgh"},
        {"/a/b.d/", ".d"},
        {"/a/photo.png//", ".png"},
        {"/a/b/z.", ""},
        {"/a/b/z.é!", ""},
    };
    for (const auto& [chemin, extension] : extensions) {
        const auto fichier = cheminCache(rep, chemin);
        EXPECT_EQ(fichier.extension().string(), extension) << chemin;
        EXPECT_EQ(fichier.stem().string().size(), 32u) << chemin;
    }
}

TEST(Base64Test, StandardStrictSansEspaces) {
    std::string sortie;
    const std::vector<std::pair<std::string, std::string>> valides{
        {"", ""}, {"QQ==", "A"}, {"QUI=", "AB"}, {"QUJD", "ABC"}, {"+/8=", "\xfb\xff"}};
    // The same output string serves every case, so a success must replace its content, not append
    // to it.
    for (const auto& [texte, octets] : valides) {
        EXPECT_TRUE(decoderBase64(texte, sortie)) << texte;
        EXPECT_EQ(sortie, octets) << texte;
    }
    // Refused: missing or surplus padding, text after the padding, white space even at the end,
    // and the URL alphabet, where "-_8=" stands for the accepted "+/8=".
    for (const char* texte :
         {"QQ=", "QQ==QQ==", "Q Q=", "QQ\n==", "@@@@", "Q===", "====", "QUJD\n", "-_8="})
        EXPECT_FALSE(decoderBase64(texte, sortie)) << texte;
}

} // namespace
} // namespace causoir
