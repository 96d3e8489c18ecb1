#pragma once

#include "Comportement.hpp"
#include "EtatServeur.hpp"
#include "link/Lien.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/json/object.hpp>
#include <memory>

namespace causoir::essai {

// Serves an authenticated client: checks the token of its first frame, then answers its
// frames until it leaves.
boost::asio::awaitable<void> servirClient(std::shared_ptr<Lien> lien,
                                          const boost::json::object& demande, EtatServeur& etat,
                                          const Comportement& comportement);

} // namespace causoir::essai
