#pragma once

#include "localization/Langue.hpp"

#include <string>
#include <utility>
#include <vector>

namespace causoir {

// Sets the app-wide language choice and preferred languages for one test, and puts the choice
// back (and the preferred languages to none) when it ends.
class LangueTemporaire {
public:
    explicit LangueTemporaire(std::string choix, std::vector<std::string> preferees = {})
        : precedent(Langue::partagee().choix()) {
        Langue::partagee().definirLanguesPreferees([preferees] { return preferees; });
        Langue::partagee().definirChoix(std::move(choix));
    }
    ~LangueTemporaire() {
        Langue::partagee().definirChoix(precedent);
        Langue::partagee().definirLanguesPreferees({});
    }
    LangueTemporaire(const LangueTemporaire&) = delete;
    LangueTemporaire& operator=(const LangueTemporaire&) = delete;

private:
    std::string precedent;
};

} // namespace causoir
