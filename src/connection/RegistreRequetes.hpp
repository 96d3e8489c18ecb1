#pragma once

#include "connection/CanalReponses.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace causoir {

// The requests waiting for replies, by id, and the id of the next one (from 1).
//
// Thread safety: none of its own; the connection uses it under its `verrou`.
class RegistreRequetes {
public:
    using Canal = std::shared_ptr<CanalReponses>;

    // Records the channel under a fresh id and gives that id.
    std::int64_t enregistrer(Canal canal);
    // The channel waiting for the id, or none; it stays registered.
    Canal trouver(std::int64_t id) const;
    void retirer(std::int64_t id);
    // Takes every waiting channel out.
    std::vector<Canal> vider();

private:
    std::int64_t prochain_ = 1;
    std::map<std::int64_t, Canal> attentes_;
};

// Ends requests cut by the loss of their link: each channel receives
// {"erreur": "connexion perdue", "fin": true}, then its end. On the connection's thread.
void echouerRequetes(const std::vector<RegistreRequetes::Canal>& canaux);

} // namespace causoir
