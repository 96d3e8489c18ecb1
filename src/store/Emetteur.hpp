#pragma once

#include "connection/Connexion.hpp"
#include "model/Service.hpp"

#include <boost/json/object.hpp>
#include <cstdint>
#include <memory>
#include <string>

namespace causoir {

// The store's part that sends commands to the server, through the connection the store holds
// (none while not connected: what it would send is dropped; the connection queues what comes
// while its link is down), and numbers the texts sent. Main thread only, like the store.
class Emetteur {
public:
    // `connexion` is the store's own, which must outlive the part.
    explicit Emetteur(const std::shared_ptr<Connexion>& connexion);

    // Sends a command to the service of the identifier it is about (its text "conv", else its
    // text "media_id"), with that service's prefixes stripped; dropped without such an
    // identifier.
    void commander(const boost::json::object& commande) const;
    // Sends a command to a service, with its prefixes stripped.
    void envoyer(Service service, const boost::json::object& commande) const;
    // Counts one more text sent and gives the client identifier of a text sent at `maintenant`.
    std::string identifiantEnvoi(std::int64_t maintenant);
    // The number of texts sent since creation; observed by nobody.
    std::int64_t envoiSeq() const { return envoiSeq_; }

private:
    const std::shared_ptr<Connexion>& connexion_;
    std::int64_t envoiSeq_ = 0;
};

} // namespace causoir
