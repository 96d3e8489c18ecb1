#include "model/Prefixes.hpp"

#include <array>
#include <string_view>

namespace causoir {

namespace {

boost::json::value qualifier(const boost::json::value& valeur, std::string_view prefixe,
                             bool dansItem);

bool estIdentifiant(std::string_view cle, bool dansItem) {
    return cle == "conv" || cle == "media_id" || (dansItem && cle == "id");
}

bool aQualifier(const boost::json::value& valeur, std::string_view prefixe) {
    const auto* texte = valeur.if_string();
    return texte && !texte->empty() && !texte->starts_with(prefixe);
}

boost::json::object qualifierObjet(const boost::json::object& objet, std::string_view prefixe,
                                   bool dansItem) {
    boost::json::object copie = objet;
    for (auto& [cle, valeur] : copie) {
        if (estIdentifiant(cle, dansItem) && aQualifier(valeur, prefixe)) {
            std::string qualifie(prefixe);
            qualifie += valeur.get_string();
            valeur = qualifie;
        } else if (valeur.is_object() || valeur.is_array()) {
            valeur = qualifier(valeur, prefixe, cle == "item" || cle == "items");
        }
    }
    return copie;
}

boost::json::value qualifier(const boost::json::value& valeur, std::string_view prefixe,
                             bool dansItem) {
    if (const auto* objet = valeur.if_object())
        return qualifierObjet(*objet, prefixe, dansItem);
    if (const auto* tableau = valeur.if_array()) {
        boost::json::array copie;
        copie.reserve(tableau->size());
        for (const auto& element : *tableau)
            copie.push_back(qualifier(element, prefixe, dansItem));
        return copie;
    }
    return valeur;
}

} // namespace

boost::json::object prefixerIds(const boost::json::object& charge, Service service) {
    if (service.prefixe().empty())
        return charge;
    return qualifierObjet(charge, service.prefixe(), false);
}

boost::json::object retirerPrefixes(const boost::json::object& parametres, Service service) {
    const auto prefixe = service.prefixe();
    boost::json::object copie = parametres;
    if (prefixe.empty())
        return copie;
    for (const std::string_view cle : {"conv", "media_id", "msg", "id"}) {
        auto* texte = copie.contains(cle) ? copie.at(cle).if_string() : nullptr;
        if (texte && texte->starts_with(prefixe))
            texte->erase(0, prefixe.size()); // assigning a view of itself would overlap
    }
    return copie;
}

} // namespace causoir
