/*
 * Matches replies to requests: a channel stays under its id until retirer or vider takes it out,
 * and echouerRequetes answers those that vider returned.
 */
#include "connection/RegistreRequetes.hpp"

#include "localization/Traduction.hpp"

namespace causoir {

std::int64_t RegistreRequetes::enregistrer(Canal canal) {
    // Ids are not reused, so a late reply cannot reach a newer request.
    const auto id = prochain_++;
    attentes_.emplace(id, std::move(canal));
    return id;
}

RegistreRequetes::Canal RegistreRequetes::trouver(std::int64_t id) const {
    const auto trouve = attentes_.find(id);
    return trouve == attentes_.end() ? nullptr : trouve->second;
}

void RegistreRequetes::retirer(std::int64_t id) {
    attentes_.erase(id);
}

std::vector<RegistreRequetes::Canal> RegistreRequetes::vider() {
    std::vector<Canal> canaux;
    for (auto& [id, canal] : attentes_)
        canaux.push_back(std::move(canal));
    attentes_.clear();
    return canaux;
}

void echouerRequetes(const std::vector<RegistreRequetes::Canal>& canaux) {
    // Shaped like a server reply, so recevoir ends through its usual erreur test.
    const boost::json::object perte{{"erreur", traduire("connexion perdue")}, {"fin", true}};
    for (const auto& canal : canaux) {
        canal->livrer(perte);
        canal->fermer();
    }
}

} // namespace causoir
