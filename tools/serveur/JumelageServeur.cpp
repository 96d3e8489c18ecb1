/*
 * Recomputes the client's pairing proof from the current code, the certificate fingerprint and
 * both nonces, then compares it with the one received. A mismatch gets an error and registers
 * nothing; a match registers the device and returns its token with the server's own proof.
 */
#include "JumelageServeur.hpp"

#include "model/LectureJson.hpp"
#include "pairing/Jumelage.hpp"

#include <algorithm>
#include <cctype>
#include <openssl/crypto.h>

namespace causoir::essai {

void repondreJumelage(Lien& lien, const boost::json::object& demande, EtatServeur& etat,
                      const std::string& empreinte, const std::string& nonceServeur,
                      PreuveServeur preuve) {
    const auto* jumeler = demande.if_contains("jumeler");
    const boost::json::object vide;
    const auto& corps = jumeler && jumeler->is_object() ? jumeler->as_object() : vide;
    const auto nonce = chaine(corps, "nonce");
    // Read once, so both proofs use the same code even if another thread changes it meanwhile.
    const auto code = etat.codeJumelage();

    const auto recue = chaine(corps, "preuve");
    const auto attendue = Jumelage::preuveClient(code, empreinte, nonceServeur, nonce);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, but needs equal lengths, so the
    // sizes are compared first.
    const bool prouve = recue.size() == attendue.size() &&
                        CRYPTO_memcmp(recue.data(), attendue.data(), attendue.size()) == 0;
    if (!prouve) {
        lien.envoyer(enJSON({{"erreur", "code de jumelage invalide ou expiré"}}));
        return;
    }
    const auto nom = chaine(corps, "nom");
    auto preuveRendue = Jumelage::preuveServeur(code, empreinte, nonceServeur, nonce);
    // The altered proofs affect only the reply: the device is still registered and its token sent.
    if (preuve == PreuveServeur::majuscules)
        std::transform(preuveRendue.begin(), preuveRendue.end(), preuveRendue.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (preuve == PreuveServeur::fausse)
        preuveRendue = std::string(64, '0');
    lien.envoyer(enJSON(
        {{"jumele",
          {{"jeton", etat.enregistrerAppareil(nom)}, {"preuve", preuveRendue}, {"nom", nom}}}}));
}

} // namespace causoir::essai
