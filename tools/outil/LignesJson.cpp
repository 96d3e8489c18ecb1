/*
 * Serializes conversations and messages of the store as JSON text, naming each key by hand, so a
 * field added to the model is not printed until it is added here.
 */
#include "LignesJson.hpp"

#include "model/LectureJson.hpp"

#include <algorithm>

namespace causoir::outil {

// The pinned and muted states are looked up in the store by id at each call. Both calls of
// epingles() must give the same list, since their iterators are compared.
std::string ligneConv(const Conv& conv, const Depot& depot) {
    return enJSON(
        {{"id", conv.id},
         {"name", conv.name},
         {"preview", conv.preview},
         {"time", conv.time},
         {"unread", conv.unread},
         {"mentions", conv.mentions},
         {"pinned", std::ranges::find(*depot.epingles(), conv.id) != depot.epingles()->end()},
         {"muted", depot.enSourdine(conv.id)}});
}

std::string ligneMsg(const Msg& msg) {
    // A message without attachments or reactions still prints both keys, each with an empty array.
    boost::json::array pieces;
    for (const Piece& piece : msg.attachments)
        pieces.push_back({{"media_id", piece.mediaId},
                          {"key", piece.key},
                          {"mime", piece.mime},
                          {"name", piece.name},
                          {"w", piece.w},
                          {"h", piece.h}});
    boost::json::array reactions;
    for (const Reaction& reaction : msg.reactions)
        reactions.push_back({{"emoji", reaction.emoji}, {"from_me", reaction.fromMe}});
    return enJSON({{"id", msg.id},
                   {"sender", msg.sender},
                   {"text", msg.text},
                   {"time", msg.time},
                   {"status", msg.status},
                   {"attachments", std::move(pieces)},
                   {"reactions", std::move(reactions)}});
}

} // namespace causoir::outil
