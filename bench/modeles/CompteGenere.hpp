#pragma once

#include "pairing/StockageMemoire.hpp"
#include "store/Depot.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace causoir::bancs {

// A store holding a large account, as the connection would have left it: every service
// present, `conversations` conversations with French names and previews (accents, emoji)
// spread over them, a few hundred pinned or muted, conversations older than 30 days hidden
// from the list of all; one conversation open in the foreground with a thread of
// `messagesFil` messages. No connection: commands are dropped.
//
// Main thread; the same sizes always give the same data.
class CompteGenere {
public:
    CompteGenere(int conversations, int messagesFil);

    Depot& depot() { return depot_; }
    // The open conversation, as the store names it.
    const std::string& ouverte() const { return ouverte_; }

    // `nombre` "message" events from other people, each later than everything held, into
    // conversations taken all over the account; `tour` varies them from one burst to the next.
    std::vector<Nouvelle> rafaleMessages(int nombre, int tour) const;
    // `nombre` "avatar" events, each a new picture for a distinct conversation.
    std::vector<Nouvelle> rafaleAvatars(int nombre, int tour) const;
    // One "message" event from someone else into the open conversation, later than all held.
    Nouvelle messageOuverte(int tour) const;

private:
    // The account never connects: the configuration's answer is not needed.
    StockageMemoire stockage_{[](auto) {}};
    Depot depot_;
    // Per conversation: its service's raw name and its identifier as the server names it.
    std::vector<std::pair<std::string, std::string>> convs_;
    std::string ouverte_;
    std::int64_t plusRecent_ = 0;
};

} // namespace causoir::bancs
