/*
 * Runs pairing as two coroutines that each open their own link. The first turns an address and a
 * code into a Verification; the second takes that value back, reconnects expecting the same
 * fingerprint, and trades proofs for a configuration. Only the Verification passes between them,
 * so no connection stays open while the user compares digits.
 */
#include "pairing/PhasesJumelage.hpp"

#include "link/Lien.hpp"
#include "link/TexteUnicode.hpp"
#include "model/LectureJson.hpp"
#include "pairing/EchangeJumelage.hpp"

namespace causoir::Jumelage {

using boost::asio::awaitable;

namespace {

// Everything of phase 2 after the opening; the caller closes the link whatever comes back.
awaitable<Resultat<ConfigServeur>> echanger(std::shared_ptr<Lien> lien, Verification verification,
                                            std::string nom,
                                            std::chrono::steady_clock::duration attente) {
    auto nonce = nonceClient();
    if (!nonce)
        co_return nonce.erreur();
    // The fingerprint and the server nonce come from this link, so the proof covers the connection
    // in use. `echange` is kept after sending because the reply is read against the same values.
    const EchangeJumelage echange{std::move(verification.adresse),
                                  std::move(verification.code),
                                  lien->empreinte(),
                                  lien->nonce(),
                                  std::move(*nonce),
                                  nomAppareil(nom)};
    lien->envoyer(enJSON(demandeJumelage(echange)));
    // The timer covers only the wait for the reply and is disarmed as soon as the read returns,
    // whether it succeeded or failed.
    auto desarmer = lien->minuterie(attente);
    auto reponse = co_await lien->lireObjet();
    desarmer();
    if (!reponse)
        co_return reponse.erreur();
    co_return lireReponseJumelage(*reponse, echange);
}

} // namespace

awaitable<Resultat<Verification>> preparer(std::string adresse, std::string code,
                                           DelaisLien delais) {
    auto normalise = normaliserCode(code);
    if (!normalise)
        co_return normalise.erreur();
    auto lien = co_await Lien::ouvrir(adresse, std::nullopt, delais);
    if (!lien)
        co_return lien.erreur();
    (*lien)->annuler();
    const std::string empreinte = (*lien)->empreinte();
    // The link was given the address as typed; only the stored copy is trimmed, and phase 2
    // connects with that one.
    co_return Verification{std::string(sansEspacesAutour(adresse)), *normalise, empreinte,
                           codeDeVerification(*normalise, empreinte)};
}

awaitable<Resultat<ConfigServeur>> jumeler(Verification verification, std::string nom,
                                           DelaisLien delais,
                                           std::chrono::steady_clock::duration attente) {
    auto lien = co_await Lien::ouvrir(verification.adresse, verification.empreinte, delais);
    if (!lien)
        co_return lien.erreur();
    // `verification` may be moved only now, since opening the link needed its address and
    // fingerprint. The result is held in `issue` so that success and failure both pass through the
    // closing below.
    auto issue = co_await echanger(*lien, std::move(verification), std::move(nom), attente);
    (*lien)->annuler();
    co_return issue;
}

} // namespace causoir::Jumelage
