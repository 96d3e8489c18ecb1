#pragma once

#include "store/Champ.hpp"
#include "store/Notificateur.hpp"

#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace causoir {

// The store's part that holds the preferences the server keeps for the user: received whole,
// read only, each an observed field of its own. Main thread only, like the store.
class Preferences {
public:
    using Textes = std::vector<std::string>;
    using Ensemble = std::unordered_set<std::string>;
    using Sourdine = std::unordered_map<std::string, std::int64_t>;

    explicit Preferences(Regroupement& regroupement);

    // Replaces every preference with the server's object; absent keys give empty values.
    void appliquer(const boost::json::object& marques);
    // Whether the conversation is muted at `maintenant` (milliseconds since the epoch).
    bool enSourdine(const std::string& conv, std::int64_t maintenant) const;
    // Sign-out: forgets what is about conversations; the age limit and the order of services
    // stay.
    void oublier();

    const Champ<Textes>& epingles() const { return epingles_; }
    const Champ<Ensemble>& archivesCausoir() const { return archivesCausoir_; }
    const Champ<Ensemble>& privees() const { return privees_; }
    const Champ<std::int64_t>& cacherApresJours() const { return cacherApresJours_; }
    const Champ<Textes>& ordreServices() const { return ordreServices_; }
    const Champ<Sourdine>& sourdine() const { return sourdine_; }
    const Champ<Ensemble>& spam() const { return spam_; }
    const Champ<bool>& marquesRecues() const { return marquesRecues_; }

private:
    Champ<Textes> epingles_;
    Champ<Ensemble> archivesCausoir_;
    Champ<Ensemble> privees_;
    Champ<std::int64_t> cacherApresJours_;
    Champ<Textes> ordreServices_;
    Champ<Sourdine> sourdine_;
    Champ<Ensemble> spam_;
    Champ<bool> marquesRecues_;
};

} // namespace causoir
