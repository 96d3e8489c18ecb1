#pragma once

#include "link/Resultat.hpp"
#include "model/ConfigServeur.hpp"

#include <boost/json/object.hpp>
#include <string>

namespace causoir::Jumelage {

// What both sides of the second phase's exchange know once the client has drawn its nonce: the
// request is built from it and the server's reply judged against it. A plain value; it holds
// the pairing code, so it is never printed.
struct EchangeJumelage {
    std::string adresse;      // as typed, trimmed
    std::string code;         // the six ASCII digits
    std::string empreinte;    // the fingerprint of the link's certificate
    std::string nonceServeur; // from the link's greeting
    std::string nonceClient;  // Base64
    std::string nom;          // the device name as sent: trimmed and cut
};

// The request frame {"jumeler": {"nom", "nonce", "preuve"}}. Pure.
boost::json::object demandeJumelage(const EchangeJumelage& echange);

// The configuration that the server's reply grants, or why it grants none: the server's
// refusal translated (refus set), "réponse inattendue du serveur" when the token is missing, or
// "le serveur n'a pas prouvé qu'il connaissait le code". The server's proof is compared without
// regard to case, in constant time. Pure; never fails on any reply.
Resultat<ConfigServeur> lireReponseJumelage(const boost::json::object& reponse,
                                            const EchangeJumelage& echange);

} // namespace causoir::Jumelage
