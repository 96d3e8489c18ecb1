#pragma once

#include "store/ChampCles.hpp"
#include "store/Notificateur.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace causoir {

// The store's part that follows the media files asked of the server: the path of each one
// received, those that failed and those asked for and not yet answered, keyed by media
// identifier. It sends nothing itself: `demander` says when a request should go out. Main
// thread only, like the store.
class Medias {
public:
    using Chemins = std::unordered_map<std::string, std::string>;
    using Ensemble = std::unordered_set<std::string>;

    explicit Medias(Regroupement& regroupement);

    // Per media identifier, the server path of its file.
    const ChampCles<Chemins>& chemins() const { return chemins_; }
    // The media identifiers whose request failed.
    const ChampCles<Ensemble>& echecs() const { return echecs_; }
    // The media identifiers asked for and not yet answered; observed by nobody.
    const Ensemble& demandes() const { return demandes_; }

    // Notes a request for that media and says whether it should go out: not when the
    // identifier is empty, its path is held, it failed or it is already asked for.
    bool demander(const std::string& id);
    // Forgets the failure and the request of that media, so that it may be asked again.
    void oublierEchec(const std::string& id);
    // The server's answer for that media: its path, or an empty one when it failed.
    void recevoir(const std::string& id, std::string chemin);
    void vider();

private:
    ChampCles<Chemins> chemins_;
    ChampCles<Ensemble> echecs_;
    Ensemble demandes_;
};

} // namespace causoir
