// What the user types on the pairing screen, the server's reply to the pairing request, and the
// stored configuration.
// A code is six ASCII digits that normalise to themselves; a device name is the trimmed text's
// first user-perceived characters, never more than the limit; a reply grants a configuration
// only with a token and the right proof, and a refusal is flagged as one.
#include "Verifier.hpp"
#include "link/TexteUnicode.hpp"
#include "model/AnalyseJson.hpp"
#include "model/ConfigServeur.hpp"
#include "pairing/EchangeJumelage.hpp"
#include "pairing/Graphemes.hpp"
#include "pairing/Jumelage.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace causoir {
namespace {

bool sixChiffres(std::string_view texte) {
    return texte.size() == Jumelage::longueurCode &&
           std::ranges::all_of(texte, [](char c) { return c >= '0' && c <= '9'; });
}

void normaliser(std::string_view texte) {
    const auto code = Jumelage::normaliserCode(texte);
    if (!code) {
        verifier(!code.erreur().texte.empty());
        return;
    }
    verifier(sixChiffres(*code));
    const auto encore = Jumelage::normaliserCode(*code);
    verifier(encore && *encore == *code);
    verifier(sixChiffres(Jumelage::codeDeVerification(*code, texte)));
}

void nommer(std::string_view texte) {
    const auto rogne = sansEspacesAutour(texte);
    const auto nom = Jumelage::nomAppareil(texte);
    verifier(rogne.starts_with(nom));
    const auto tous = graphemes(rogne);
    const auto gardes = graphemes(nom);
    const auto attendus = std::min(tous.size(), Jumelage::longueurNomMax);
    verifier(gardes.size() == attendus && std::equal(gardes.begin(), gardes.end(), tous.begin()));
}

void afficher(std::string_view texte) {
    const auto affiche = Jumelage::codeAffiche(texte);
    if (graphemes(texte).size() == Jumelage::longueurCode)
        verifier(affiche.size() == texte.size() + 1);
    else
        verifier(affiche == texte);
}

// The stored configuration, should the secret store hand back something else than what was
// kept: what reads as a configuration is kept and read back the same.
void relireStocke(std::string_view texte) {
    if (const auto config = depuisStocke(texte))
        verifier(depuisStocke(versStocke(*config)) == config);
}

// The exchange whose proof the seed corpus holds a valid reply for.
const Jumelage::EchangeJumelage echange{.adresse = "127.0.0.1:47800",
                                        .code = "123456",
                                        .empreinte = "ab01",
                                        .nonceServeur = "bm9uY2Ugc2VydmV1cg==",
                                        .nonceClient = "bm9uY2UgY2xpZW50",
                                        .nom = "essai"};

void repondre(const boost::json::object& reponse) {
    const auto config = Jumelage::lireReponseJumelage(reponse, echange);
    if (!config) {
        verifier(config.erreur().refus == reponse.contains("erreur"));
        return;
    }
    verifier(!reponse.contains("erreur"));
    verifier(!config->jeton.empty() && !config->nom.empty());
    verifier(config->adresse == echange.adresse && config->empreinte == echange.empreinte);
}

} // namespace
} // namespace causoir

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace causoir;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    normaliser(texte);
    nommer(texte);
    afficher(texte);
    relireStocke(texte);
    if (const auto reponse = analyserObjet(texte))
        repondre(*reponse);
    return 0;
}
