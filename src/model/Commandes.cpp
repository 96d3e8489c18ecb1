/*
 * Builds the JSON commands for listing, reading, sending and downloading, each named by its cmd
 * member. Boost.JSON copies the strings into the object, so the views passed in need not outlive
 * the call.
 */
#include "model/Commandes.hpp"

namespace causoir {

boost::json::object commandeConversations() {
    return {{"cmd", "conversations"}, {"count", taillePageConversations}};
}

boost::json::object commandeMessages(std::string_view conv) {
    return {{"cmd", "messages"}, {"conv", conv}, {"count", taillePageMessages}};
}

boost::json::object commandeMessagesAvant(std::string_view conv, const Msg& plusAncien) {
    // Built on the latest-messages command so that both ask for the same count.
    auto commande = commandeMessages(conv);
    commande["before"] = plusAncien.id;
    commande["before_time"] = plusAncien.time;
    return commande;
}

boost::json::object commandeLu(std::string_view conv, std::optional<std::string_view> dernier) {
    boost::json::object commande{{"cmd", "read"}, {"conv", conv}};
    // With no confirmed message the msg member is absent, not null.
    if (dernier)
        commande["msg"] = *dernier;
    return commande;
}

boost::json::object commandeEnvoi(std::string_view conv, std::string_view texte,
                                  std::string_view tmpId) {
    return {{"cmd", "send"}, {"conv", conv}, {"text", texte}, {"tmp_id", tmpId}};
}

boost::json::object commandeTelechargement(const Piece& piece) {
    return {
        {"cmd", "download"}, {"media_id", piece.mediaId}, {"key", piece.key}, {"mime", piece.mime}};
}

} // namespace causoir
