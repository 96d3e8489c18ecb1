// A name or preview from the server, or a text the user typed, as the list's search folds it.
// Beyond not failing: the folded text is valid UTF-8, and folding works code point by code
// point, so any part of a text cut between code points finds that text, as a name or as a
// preview.
#include "Verifier.hpp"
#include "store/RechercheListe.hpp"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unicode/utf8.h>
#include <vector>

namespace causoir {
namespace {

bool utf8Valide(const std::string& texte) {
    const auto* octets = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto taille = std::int32_t(texte.size());
    for (std::int32_t i = 0; i < taille;) {
        UChar32 point = 0;
        U8_NEXT(octets, i, taille, point);
        if (point < 0)
            return false;
    }
    return true;
}

// Where the code points of the text begin, as the search reads it, and its end.
std::vector<std::size_t> frontieres(const std::string& texte) {
    const auto* octets = reinterpret_cast<const std::uint8_t*>(texte.data());
    const auto taille = std::int32_t(texte.size());
    std::vector<std::size_t> resultat{0};
    for (std::int32_t i = 0; i < taille;) {
        UChar32 point = 0;
        U8_NEXT_OR_FFFD(octets, i, taille, point);
        resultat.push_back(std::size_t(i));
    }
    return resultat;
}

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace causoir;
    FuzzedDataProvider fournisseur(donnees, taille);
    const auto debut = fournisseur.ConsumeIntegral<std::uint16_t>();
    const auto longueur = fournisseur.ConsumeIntegral<std::uint16_t>();
    const std::string texte = fournisseur.ConsumeRemainingBytesAsString();

    verifier(utf8Valide(RechercheListe::plier(texte)));

    const auto bornes = frontieres(texte);
    const std::size_t premiere = debut % bornes.size();
    const std::size_t derniere = premiere + longueur % (bornes.size() - premiere);
    const std::string partie = texte.substr(bornes[premiere], bornes[derniere] - bornes[premiere]);
    const RechercheListe recherche(partie);
    Conv parNom;
    parNom.name = texte;
    verifier(recherche.retient(parNom));
    Conv parApercu;
    parApercu.preview = texte;
    verifier(recherche.retient(parApercu));
    return 0;
}
