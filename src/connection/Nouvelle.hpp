#pragma once

#include <boost/json/object.hpp>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace causoir {

// What the server connection reports to its owner, in the order it happens.
namespace nouvelle {

// Before every connection attempt; premiere until the run loop has once been connected.
struct Cherche {
    bool premiere = true;
    bool operator==(const Cherche&) const = default;
};
// Authenticated: the services the server has connected.
struct Branche {
    std::vector<std::string> services;
    bool operator==(const Branche&) const = default;
};
// An attempt failed with a text other than the previous attempt's.
struct Erreur {
    std::string texte;
    bool operator==(const Erreur&) const = default;
};
// A service event frame.
struct Evenement {
    std::string svc;
    boost::json::object evt;
    bool operator==(const Evenement&) const = default;
};
// A preferences frame.
struct Marques {
    boost::json::object marques;
    bool operator==(const Marques&) const = default;
};
// An established connection ended.
struct Coupe {
    bool operator==(const Coupe&) const = default;
};

} // namespace nouvelle

using Nouvelle = std::variant<nouvelle::Cherche, nouvelle::Branche, nouvelle::Erreur,
                              nouvelle::Evenement, nouvelle::Marques, nouvelle::Coupe>;

// Receives the connection's events on the owner's main thread, in emission order, in batches:
// each batch holds everything emitted since the previous one was handed over.
using SurNouvelles = std::function<void(std::vector<Nouvelle>)>;

} // namespace causoir
