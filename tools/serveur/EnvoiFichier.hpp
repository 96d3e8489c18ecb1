#pragma once

#include "Comportement.hpp"
#include "MediasServeur.hpp"
#include "link/Lien.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/json/object.hpp>

namespace causoir::essai {

// Answers one "get" request: an error for an unknown path, "inchange" when the client's
// SHA-256 matches, else the file in Base64 pieces, the last one with "fin". Writes no faster
// than the link drains, so a large file never piles up in memory.
boost::asio::awaitable<void> envoyerFichier(std::shared_ptr<Lien> lien, boost::json::object demande,
                                            const MediasServeur& medias, Comportement comportement);

} // namespace causoir::essai
