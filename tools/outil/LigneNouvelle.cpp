/*
 * Turns a connection event into JSON text: std::visit picks the objet overload for the alternative
 * held, and the object it returns is serialized. Each overload puts its own tag under "nouvelle",
 * by which a reader tells the events apart.
 */
#include "LigneNouvelle.hpp"

#include "model/LectureJson.hpp"

namespace causoir::outil {

namespace json = boost::json;

namespace {

json::object objet(const nouvelle::Cherche& n) {
    return {{"nouvelle", "cherche"}, {"premiere", n.premiere}};
}
json::object objet(const nouvelle::Branche& n) {
    return {{"nouvelle", "branche"},
            {"services", json::array(n.services.begin(), n.services.end())}};
}
json::object objet(const nouvelle::Erreur& n) {
    return {{"nouvelle", "erreur"}, {"texte", n.texte}};
}
json::object objet(const nouvelle::Evenement& n) {
    return {{"nouvelle", "evenement"}, {"svc", n.svc}, {"evt", n.evt}};
}
json::object objet(const nouvelle::Marques& n) {
    return {{"nouvelle", "marques"}, {"marques", n.marques}};
}
json::object objet(const nouvelle::Coupe&) {
    return {{"nouvelle", "coupe"}};
}

} // namespace

std::string ligneNouvelle(const Nouvelle& nouvelle) {
    // An alternative with no matching objet overload fails to compile here.
    return enJSON(std::visit([](const auto& n) { return objet(n); }, nouvelle));
}

} // namespace causoir::outil
