#pragma once

#include "model/Service.hpp"

#include <cstddef>
#include <functional>
#include <optional>

namespace causoir {

// Which conversations a list shows: one service's, all services' together, or the large ones.
// A plain value, compared and hashed by case and service.
class FiltreListe {
public:
    enum class Cas { service, tout, groupes };

    static FiltreListe tout() { return FiltreListe(Cas::tout, std::nullopt); }
    static FiltreListe groupes() { return FiltreListe(Cas::groupes, std::nullopt); }
    static FiltreListe pour(Service service) { return FiltreListe(Cas::service, service); }

    Cas cas() const { return cas_; }
    // The service of the `service` case; none for the others.
    std::optional<Service> service() const { return service_; }

    bool operator==(const FiltreListe&) const = default;

private:
    FiltreListe(Cas cas, std::optional<Service> service)
        : cas_(cas)
        , service_(service) {}

    Cas cas_;
    std::optional<Service> service_;
};

} // namespace causoir

template <> struct std::hash<causoir::FiltreListe> {
    std::size_t operator()(const causoir::FiltreListe& filtre) const noexcept {
        const auto service = filtre.service();
        const std::size_t cas = static_cast<std::size_t>(filtre.cas());
        return service ? std::hash<causoir::Service>{}(*service) * 31 + cas : cas;
    }
};
