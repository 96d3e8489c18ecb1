#pragma once

#include "model/Msg.hpp"
#include "store/Champ.hpp"
#include "store/ChampCles.hpp"
#include "store/Fil.hpp"
#include "store/Notificateur.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace causoir {

// The store's part that holds the messages: each held conversation's thread, whether older
// messages can be asked for, the conversation being loaded, and per conversation the last
// message that came on its own. Every edit of a thread goes through it, so that observers of
// the threads learn where each one changed. It sends nothing. Main thread only, like the store.
class Fils {
public:
    using Table = std::unordered_map<std::string, Fil>;
    using Arrivees = std::unordered_map<std::string, Msg>;

    explicit Fils(Regroupement& regroupement);

    // Per conversation identifier, its thread; present once a page arrived for it or the user
    // sent a text in it.
    const ChampCles<Table>& table() const { return table_; }
    const Champ<std::unordered_map<std::string, bool>>& plusAnciens() const { return plusAnciens_; }
    const Champ<std::optional<std::string>>& chargement() const { return chargement_; }
    const ChampCles<Arrivees>& arrivees() const { return arrivees_; }

    bool tient(const std::string& conv) const { return table_->contains(conv); }
    // The earliest confirmed message of the thread, or none; valid until the thread changes.
    const Msg* plusAncienConfirme(const std::string& conv) const;
    // The identifier of the latest confirmed message of the thread, or none; valid until the
    // thread changes.
    std::optional<std::string_view> dernierConfirme(const std::string& conv) const;

    void commencerChargement(const std::string& conv) { chargement_.definir(conv); }
    // The load of `conv`, if under way, ends; another conversation's is left alone.
    void finirChargement(const std::string& conv);
    // Whatever load is under way ends.
    void abandonnerChargement() { chargement_.definir(std::nullopt); }

    // A page of older messages goes in front of the thread (made if none is held); `plus`
    // says whether still older ones can be asked for. Ends the load of the conversation.
    void prefixerAnciens(const std::string& conv, std::vector<Msg> page, bool plus);
    // Merges a page of the latest messages (see fusionnerDans); older ones can be asked for
    // when `plus` says so or the thread holds confirmed messages older than the page. Ends the
    // load of the conversation unless the page came from the server's cache and left the
    // thread empty: that is not the answer the load waits for.
    void fusionnerRecents(const std::string& conv, std::vector<Msg> page, bool depuisCache,
                          bool plus);
    // Merges one confirmed message into its conversation's thread, if held.
    void recevoir(const Msg& message);
    // The pending message joins its conversation's thread (made if none is held).
    void ajouterEnAttente(Msg message);
    // The pending messages of that client identifier not yet failed are marked failed.
    void marquerEchec(const std::string& tmpId);
    // Removes the failed pending message of that identifier and gives its text; none when
    // there is no such message.
    std::optional<std::string> retirerEchec(const std::string& conv, const std::string& id);
    // The conversation's thread goes.
    void supprimer(const std::string& conv);
    // The message becomes the last that came on its own in its conversation.
    void noterArrivee(const Msg& message);
    // Sign-out: the threads and arrivals go; what is said of loading stays.
    void vider();

private:
    // Changes the thread of `conv` (made empty first when none is held and `creer`) so that
    // observers learn where it changed; whether it changed anything.
    bool modifier(const std::string& conv, bool creer, const std::function<bool(Fil&)>& changer);

    ChampCles<Table> table_;
    ChampCles<Arrivees> arrivees_;
    Champ<std::unordered_map<std::string, bool>> plusAnciens_;
    Champ<std::optional<std::string>> chargement_;
};

} // namespace causoir
