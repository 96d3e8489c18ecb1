#pragma once

#include "Comportement.hpp"
#include "ContexteServeur.hpp"
#include "link/Lien.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/json/object.hpp>
#include <memory>

namespace causoir::essai {

// Serves a client whose first frame was not a pairing request: checks its token, then acts
// as the messaging hub until the client leaves: preferences and service events on arrival,
// answers to the service commands and media requests, and pings if asked to.
boost::asio::awaitable<void> servirClient(std::shared_ptr<Lien> lien,
                                          const boost::json::object& demande,
                                          ContexteServeur& contexte, Comportement comportement);

} // namespace causoir::essai
