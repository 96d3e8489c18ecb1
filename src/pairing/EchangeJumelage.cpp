/*
 * Builds the client's pairing request and judges the server's reply, both from the same
 * EchangeJumelage. Each side's proof is computed from the code, the certificate fingerprint and
 * the two nonces, so the code itself is not put in the frame. The reply is checked in a fixed
 * order: refusal, shape, proof; only then is a configuration built from its token.
 */
#include "pairing/EchangeJumelage.hpp"

#include "localization/Traduction.hpp"
#include "model/LectureJson.hpp"
#include "pairing/Jumelage.hpp"

#include <algorithm>
#include <openssl/crypto.h>

namespace causoir::Jumelage {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
std::string enMinuscules(std::string texte) {
    std::transform(texte.begin(), texte.end(), texte.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return texte;
}

// The expected proof is a function of the code: comparing it byte by byte with an early exit
// would tell an attacker how much of a forged proof was right.
bool memesOctets(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

boost::json::object demandeJumelage(const EchangeJumelage& echange) {
    const auto preuve =
        preuveClient(echange.code, echange.empreinte, echange.nonceServeur, echange.nonceClient);
    return {
        {"jumeler", {{"nom", echange.nom}, {"nonce", echange.nonceClient}, {"preuve", preuve}}}};
}

Resultat<ConfigServeur> lireReponseJumelage(const boost::json::object& reponse,
                                            const EchangeJumelage& echange) {
    if (const auto refus = erreurServeur(reponse))
        return ErreurLien{traduire(*refus), false, true};
    const auto* jumele = reponse.if_contains("jumele");
    // The object test must precede as_object. chaine gives "" for a missing token, so absent and
    // empty are refused alike.
    if (jumele == nullptr || !jumele->is_object() || chaine(jumele->as_object(), "jeton").empty())
        return ErreurLien{traduire("réponse inattendue du serveur")};
    const auto& accord = jumele->as_object();

    const auto attendue =
        preuveServeur(echange.code, echange.empreinte, echange.nonceServeur, echange.nonceClient);
    // Only the received proof is lowered, so the comparison relies on the expected one containing
    // no upper-case letters.
    if (!memesOctets(enMinuscules(chaine(accord, "preuve")), attendue))
        return ErreurLien{traduire("le serveur n'a pas prouvé qu'il connaissait le code")};

    auto nom = chaine(accord, "nom");
    // A reply without a name keeps the device name that the client sent.
    if (nom.empty())
        nom = echange.nom;
    return ConfigServeur{echange.adresse, echange.empreinte, chaine(accord, "jeton"),
                         std::move(nom)};
}

} // namespace causoir::Jumelage
