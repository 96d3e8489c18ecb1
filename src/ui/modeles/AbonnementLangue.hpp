#pragma once

#include "localization/Langue.hpp"

#include <functional>
#include <utility>

namespace causoir {

// Runs a callback after each change of the app-wide language choice, for as long as it lives.
// The callback runs on the thread that changed the choice: the main thread in the app.
class AbonnementLangue {
public:
    explicit AbonnementLangue(std::function<void()> rappel)
        : ticket_(Langue::partagee().observer(std::move(rappel))) {}
    ~AbonnementLangue() { Langue::partagee().oublierObservateur(ticket_); }
    AbonnementLangue(const AbonnementLangue&) = delete;
    AbonnementLangue& operator=(const AbonnementLangue&) = delete;

private:
    int ticket_;
};

} // namespace causoir
