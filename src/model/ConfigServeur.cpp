/*
 * Turns the pairing settings into JSON text and back, both directions walking one table of member
 * names and pointers to fields. The text holds jeton in clear, so it is as secret as the token.
 */
#include "model/ConfigServeur.hpp"

#include <boost/json.hpp>

namespace causoir {

namespace {

// Each member in one place, so writing and reading cannot disagree on a name.
struct Membre {
    std::string_view cle;
    std::string ConfigServeur::*champ;
};

// A field left out of this table is neither saved nor restored; one added here makes texts stored
// without it unreadable.
constexpr Membre membres[] = {
    {"adresse", &ConfigServeur::adresse},
    {"empreinte", &ConfigServeur::empreinte},
    {"jeton", &ConfigServeur::jeton},
    {"nom", &ConfigServeur::nom},
};

} // namespace

std::string versStocke(const ConfigServeur& config) {
    boost::json::object objet;
    for (const auto& membre : membres)
        objet[membre.cle] = config.*membre.champ;
    return boost::json::serialize(objet);
}

std::optional<ConfigServeur> depuisStocke(std::string_view stocke) {
    boost::system::error_code erreur;
    const boost::json::value valeur = boost::json::parse(stocke, erreur);
    if (erreur || !valeur.is_object())
        return std::nullopt;
    const auto& objet = valeur.get_object();
    ConfigServeur config;
    for (const auto& membre : membres) {
        const auto* texte = objet.if_contains(membre.cle);
        if (texte == nullptr || !texte->is_string())
            return std::nullopt;
        config.*membre.champ = std::string(texte->get_string());
    }
    return config;
}

} // namespace causoir
