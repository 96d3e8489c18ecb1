#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace causoir {

/// One of the messaging services the server relays. A plain value: copied freely, compared and
/// hashed by raw name. Every member is pure and callable from any thread.
struct Service {
    enum Cas : std::uint8_t {
        google,
        messenger,
        instagram,
        whatsapp,
        signal,
        x,
        telegram,
        bluesky,
        discord,
        reddit,
        linkedin
    };

    Cas cas;

    constexpr Service(Cas valeur)
        : cas(valeur) {}

    /// The name on the wire, which is also the service's identity.
    std::string_view nom() const;
    /// The display title, shown as is in every language.
    std::string_view titre() const;
    /// The two-character identifier prefix ending in ":", empty for google.
    std::string_view prefixe() const;

    /// The service whose raw name is exactly the text (case-sensitive), or none.
    static std::optional<Service> depuisNom(std::string_view nom);
    /// The service a qualified identifier belongs to: the one whose prefix begins it, else google.
    static Service pourId(std::string_view id);
    /// The present services, first in the order of the named ones, then the rest as given; each
    /// present service exactly once, unknown, absent and repeated names skipped.
    static std::vector<Service> ordonnes(const std::vector<std::string>& ordre,
                                         const std::vector<Service>& presents);
    /// All services in declared order.
    static const std::array<Service, 11>& tous();

    bool operator==(const Service& autre) const { return nom() == autre.nom(); }
};

} // namespace causoir

template <> struct std::hash<causoir::Service> {
    std::size_t operator()(const causoir::Service& service) const noexcept {
        return std::hash<std::string_view>{}(service.nom());
    }
};
