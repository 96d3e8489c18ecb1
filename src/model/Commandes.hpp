#pragma once

#include "model/Msg.hpp"
#include "model/Piece.hpp"

#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

// The commands the client sends about a service's conversations, as the objects the server
// reads. Identifiers stay qualified here; `retirerPrefixes` strips them on the way out. Pure,
// callable from any thread.
namespace causoir {

// Messages asked for at a time.
inline constexpr std::int64_t taillePageMessages = 60;
// Conversations asked for when a service becomes ready.
inline constexpr std::int64_t taillePageConversations = 50;

// The service's latest conversations.
boost::json::object commandeConversations();

// The latest messages of a conversation.
boost::json::object commandeMessages(std::string_view conv);

// The messages of a conversation older than `plusAncien`, its oldest confirmed one.
boost::json::object commandeMessagesAvant(std::string_view conv, const Msg& plusAncien);

// Marks a conversation read, up to its newest confirmed message when there is one.
boost::json::object commandeLu(std::string_view conv, std::optional<std::string_view> dernier);

// Sends a text under the client's temporary identifier.
boost::json::object commandeEnvoi(std::string_view conv, std::string_view texte,
                                  std::string_view tmpId);

// Asks for the server path of an attachment's media file.
boost::json::object commandeTelechargement(const Piece& piece);

} // namespace causoir
