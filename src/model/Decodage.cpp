/*
 * Turns one parsed JSON object from the server into a Conv or a Msg by reading its fields through
 * the lenient readers of LectureJson, so a missing key ends as a default value and not as an
 * error. lireMsg also builds the nested attachments and reactions, and asks texteSysteme whether a
 * fixed text has to replace the one received. The functions share nothing but a constant table, so
 * they can be called in any order.
 */
#include "model/Decodage.hpp"

#include "localization/Traduction.hpp"
#include "model/LectureJson.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace causoir {

namespace {

// The French display texts, translated when a message is decoded.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> textesSysteme{{
    {"deleted", "🚫 Message retiré"},
    {"call", "📞 Appel"},
    {"history_cleared", "Historique effacé"},
    {"safety_number_changed", "🔐 Le numéro de sécurité de cette personne a changé"},
    {"decrypt_failed",
     "⚠ Un message n'a pas pu être déchiffré : vérifie dans Signal sur le téléphone"},
}};

Piece lirePiece(const boost::json::object& objet) {
    return Piece{.mediaId = chaine(objet, "media_id"),
                 .key = chaine(objet, "key"),
                 .mime = chaine(objet, "mime"),
                 .name = chaine(objet, "name"),
                 .w = entier(objet, "w"),
                 .h = entier(objet, "h")};
}

} // namespace

// A negative mention count is raised to 0, so -3 gives 0, while the text "4" still gives 4 because
// entier also reads digits.
Conv lireConv(const boost::json::object& objet) {
    return Conv{.id = chaine(objet, "id"),
                .name = chaine(objet, "name"),
                .preview = chaine(objet, "preview"),
                .fromMe = booleen(objet, "from_me"),
                .time = entier(objet, "time"),
                .unread = booleen(objet, "unread"),
                .group = booleen(objet, "group"),
                .color = chaine(objet, "color"),
                .readOnly = booleen(objet, "read_only"),
                .archived = booleen(objet, "archived"),
                .large = booleen(objet, "large"),
                .mentions = std::max<std::int64_t>(entier(objet, "mentions"), 0)};
}

Msg lireMsg(const boost::json::object& objet) {
    Msg msg{.id = chaine(objet, "id"),
            .conv = chaine(objet, "conv"),
            .fromMe = booleen(objet, "from_me"),
            .sender = chaine(objet, "sender"),
            .time = entier(objet, "time"),
            .status = chaine(objet, "status"),
            .tmpId = chaine(objet, "tmp_id")};
    // Without a "system" key the kind is "", which matches no table entry, so the received text is
    // kept. An unknown kind takes the same path and leaves systeme empty. The kind can be moved
    // afterwards because the lookup gave back a separate string.
    if (auto kind = chaine(objet, "system"); auto texte = texteSysteme(kind)) {
        msg.text = std::move(*texte);
        msg.systeme = std::move(kind);
    } else {
        msg.text = chaine(objet, "text");
    }
    // The pointers borrow from objet, which outlives this loop. One element that is not an object
    // makes objets return an empty list, so the message then has no attachments.
    for (const auto* piece : objets(objet, "attachments"))
        msg.attachments.push_back(lirePiece(*piece));
    for (const auto* reaction : objets(objet, "reactions")) {
        Reaction lue{.emoji = chaine(*reaction, "emoji"), .fromMe = booleen(*reaction, "from_me")};
        // A reaction without an emoji has nothing to show and is dropped, whereas an attachment
        // with missing fields is kept.
        if (!lue.emoji.empty())
            msg.reactions.push_back(std::move(lue));
    }
    return msg;
}

std::optional<std::string> texteSysteme(std::string_view kind) {
    const auto trouve =
        std::ranges::find(textesSysteme, kind, &decltype(textesSysteme)::value_type::first);
    if (trouve == textesSysteme.end())
        return std::nullopt;
    return traduire(trouve->second);
}

} // namespace causoir
