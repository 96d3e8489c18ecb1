/*
 * Rewrites identifiers in JSON so that ids from different services stay distinct inside the
 * client, and undoes this for outgoing commands. Incoming payloads are walked recursively, with
 * qualifierObjet and qualifier calling each other for objects and arrays, and are changed in
 * place. Outgoing parameters are copied and changed at the top level only.
 */
#include "model/Prefixes.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace causoir {

namespace {

void qualifier(boost::json::value& valeur, std::string_view prefixe, bool dansItem);

bool estIdentifiant(std::string_view cle, bool dansItem) {
    return cle == "conv" || cle == "media_id" || (dansItem && cle == "id");
}

// Skipping texts that already start with the prefix makes a second pass harmless: with "w:", "42"
// becomes "w:42" and then stays so.
bool aQualifier(const boost::json::value& valeur, std::string_view prefixe) {
    const auto* texte = valeur.if_string();
    return texte && !texte->empty() && !texte->starts_with(prefixe);
}

void qualifierObjet(boost::json::object& objet, std::string_view prefixe, bool dansItem) {
    for (auto& [cle, valeur] : objet) {
        if (estIdentifiant(cle, dansItem) && aQualifier(valeur, prefixe))
            valeur.get_string().insert(0, prefixe);
        else
            qualifier(valeur, prefixe, cle == "item" || cle == "items");
    }
}

// Arrays hand the flag on to their elements unchanged; scalars match neither branch and are left
// alone.
void qualifier(boost::json::value& valeur, std::string_view prefixe, bool dansItem) {
    if (auto* objet = valeur.if_object()) {
        qualifierObjet(*objet, prefixe, dansItem);
    } else if (auto* tableau = valeur.if_array()) {
        for (auto& element : *tableau)
            qualifier(element, prefixe, dansItem);
    }
}

} // namespace

boost::json::object prefixerIds(const boost::json::object& charge, Service service) {
    // The explicit copy is a temporary, so this selects the overload that works in place, and the
    // caller's object stays untouched.
    return prefixerIds(boost::json::object(charge), service);
}

boost::json::object prefixerIds(boost::json::object&& charge, Service service) {
    if (!service.prefixe().empty())
        qualifierObjet(charge, service.prefixe(), false);
    return std::move(charge);
}

boost::json::object retirerPrefixes(const boost::json::object& parametres, Service service) {
    const auto prefixe = service.prefixe();
    boost::json::object copie = parametres;
    if (prefixe.empty())
        return copie;
    for (const std::string_view cle : {"conv", "media_id", "msg", "id"}) {
        // at throws on an absent key, hence the contains test first. A value that is not a text
        // gives null and is left as it is.
        auto* texte = copie.contains(cle) ? copie.at(cle).if_string() : nullptr;
        if (texte && texte->starts_with(prefixe))
            texte->erase(0, prefixe.size()); // assigning a view of itself would overlap
    }
    return copie;
}

} // namespace causoir
