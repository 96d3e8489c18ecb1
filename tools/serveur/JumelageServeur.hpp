#pragma once

#include "Comportement.hpp"
#include "EtatServeur.hpp"
#include "link/Lien.hpp"

#include <boost/json/object.hpp>
#include <string>

namespace causoir::essai {

// The server's side of pairing: checks the client's proof of the current pairing code and
// answers with a fresh token and its own proof, or with the refusal.
void repondreJumelage(Lien& lien, const boost::json::object& demande, EtatServeur& etat,
                      const std::string& empreinte, const std::string& nonceServeur,
                      PreuveServeur preuve);

} // namespace causoir::essai
