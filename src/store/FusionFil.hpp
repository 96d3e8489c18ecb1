#pragma once

#include "model/Msg.hpp"
#include "store/Fil.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Merging messages into a conversation's thread. A thread lists the confirmed messages by
// ascending time, then the pending ones (sent by this client, not yet acknowledged) in the order
// they were added. Pure functions, callable from any thread. On a thread in order each costs
// what it touches: the page or the message, plus the messages of the thread it passes over.
namespace causoir {

// Two sends of the same text count as one message when this close in time (exclusive).
inline constexpr std::int64_t ecartMemeEnvoiMs = 600'000;

// Whether a confirmed message is the server's copy of a pending one: from the user, the same
// text and number of attachments, and times less than ecartMemeEnvoiMs apart.
bool memeEnvoi(const Msg& enAttente, const Msg& confirme);

// The thread after a page of the latest messages: the page (without pending messages and
// repeated identifiers) replaces what it holds and what it acknowledges, and confirmed held
// messages inside its span of time that it lacks are dropped unless it comes from the server's
// cache; the result is in thread order, page before held at equal times.
Fil fusionnerPage(const Fil& fil, std::vector<Msg> page, bool depuisCache);

// The same merge done in place on `fil`; whether the thread changed.
bool fusionnerDans(Fil& fil, std::vector<Msg> page, bool depuisCache);

// Puts a page of older messages in front of the thread as it came, without pending messages,
// repeated identifiers (the first kept) and messages the thread holds; whether it added any.
bool prefixerPage(Fil& fil, std::vector<Msg> page);

// Whether the thread holds a confirmed message older than `time`.
bool confirmeAvant(const Fil& fil, std::int64_t time);

// Merges one confirmed message: it replaces the held message of its identifier, else the first
// held one of its client identifier or pending that it acknowledges, else joins the thread.
// When its identifier is held, the pending message of its client identifier goes: it is the
// same send. The thread ends in thread order. Whether the thread changed.
bool placerMessage(Fil& fil, Msg message);

// Puts the thread in thread order (stable); whether anything moved.
bool ordonnerFil(Fil& fil);

// The preview of a message that has attachments and no text, in the language in force now.
std::string libellePieces(const Msg& message);

} // namespace causoir
