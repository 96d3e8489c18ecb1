#pragma once

#include "ServeurTest.hpp"
#include "connection/RepertoireTemporaire.hpp"
#include "model/ConfigServeur.hpp"

#include <cstddef>
#include <memory>

namespace causoir::bancs {

// The test server a benchmark's app talks to, serving the sample data or generated data (see
// ecrireExemple).
class ServeurBanc {
public:
    virtual ~ServeurBanc() = default;

    // What a pairing with it leaves.
    virtual ConfigServeur config() = 0;
    virtual std::size_t nombreServices() = 0;
    // Sends every service's whole list of conversations, as a service does when its list
    // changes; the number of "avatar" events that went with them.
    virtual std::size_t diffuserListes() = 0;
};

// In the benchmark's process: its frames cost no copy across processes, its memory counts too.
// No conversations: the sample data.
std::unique_ptr<ServeurBanc> serveurDansProcessus(int conversations, int messagesFil);

// What both kinds do for diffuserListes.
std::size_t diffuserListes(essai::ServeurTest& serveur);

// Where the generated data goes, the server then serving it; the sample data without
// conversations.
class DonneesServies {
public:
    DonneesServies(int conversations, int messagesFil);
    std::filesystem::path exemple() const;

private:
    RepertoireTemporaire dossier_;
    bool generees_;
};

} // namespace causoir::bancs
