/*
 * Maps each service to its wire name, title and identifier prefix through one constant table, and
 * answers the reverse questions by searching the list of services. depuisNom goes from a name to a
 * service, pourId from an identifier, and ordonnes merges a preferred order with the services
 * actually present. Adding a service means extending the enum, the table and the list in tous
 * together, in the same order.
 */
#include "model/Service.hpp"

#include <algorithm>

namespace causoir {

namespace {

// The views point to string literals, so what nom, titre and prefixe return stays valid for the
// whole run.
struct Fiche {
    std::string_view nom;
    std::string_view titre;
    std::string_view prefixe;
};

// Indexed by Service::Cas, in declared order.
constexpr std::array<Fiche, 11> fiches{{
    {"google", "Google Messages", ""},
    {"messenger", "Messenger", "m:"},
    {"instagram", "Instagram", "i:"},
    {"whatsapp", "WhatsApp", "w:"},
    {"signal", "Signal", "s:"},
    {"x", "X", "x:"},
    {"telegram", "Telegram", "t:"},
    {"bluesky", "Bluesky", "b:"},
    {"discord", "Discord", "d:"},
    {"reddit", "Reddit", "r:"},
    {"linkedin", "LinkedIn", "l:"},
}};

// Built once, on first use; the initialization of a local static is thread-safe. google is left
// out because every text starts with an empty prefix, so it would match any identifier.
const std::vector<Service>& servicesAPrefixe() {
    static const std::vector<Service> prefixes = [] {
        std::vector<Service> avecPrefixe;
        std::ranges::copy_if(Service::tous(), std::back_inserter(avecPrefixe),
                             [](Service service) { return !service.prefixe().empty(); });
        return avecPrefixe;
    }();
    return prefixes;
}

bool contient(const std::vector<Service>& services, Service service) {
    return std::ranges::find(services, service) != services.end();
}

} // namespace

std::string_view Service::nom() const {
    return fiches.at(cas).nom;
}

std::string_view Service::titre() const {
    return fiches.at(cas).titre;
}

std::string_view Service::prefixe() const {
    return fiches.at(cas).prefixe;
}

const std::array<Service, 11>& Service::tous() {
    static constexpr std::array<Service, 11> services{google,  messenger, instagram, whatsapp,
                                                      signal,  x,         telegram,  bluesky,
                                                      discord, reddit,    linkedin};
    return services;
}

std::optional<Service> Service::depuisNom(std::string_view nom) {
    const auto& services = tous();
    const auto trouve = std::ranges::find(services, nom, &Service::nom);
    if (trouve == services.end())
        return std::nullopt;
    return *trouve;
}

// "w:42" gives whatsapp, while "42" matches no prefix and falls back to google.
Service Service::pourId(std::string_view id) {
    for (const Service service : servicesAPrefixe())
        if (id.starts_with(service.prefixe()))
            return service;
    return google;
}

// With the order "signal", "foo", "signal" and google and signal present, the first loop keeps
// signal once and the second adds google. Checking resultat in both loops is what removes
// duplicates, including those in presents.
std::vector<Service> Service::ordonnes(const std::vector<std::string>& ordre,
                                       const std::vector<Service>& presents) {
    std::vector<Service> resultat;
    for (const auto& nom : ordre) {
        const auto service = depuisNom(nom);
        if (service && contient(presents, *service) && !contient(resultat, *service))
            resultat.push_back(*service);
    }
    for (const Service service : presents)
        if (!contient(resultat, service))
            resultat.push_back(service);
    return resultat;
}

} // namespace causoir
