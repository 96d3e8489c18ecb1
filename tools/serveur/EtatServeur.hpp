#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace causoir::essai {

// What the test server remembers: its current pairing code and the devices it paired, by
// access token. Tokens are kept in the state directory when there is one.
//
// Thread safety: every member may be called from any thread.
class EtatServeur {
public:
    explicit EtatServeur(std::optional<std::filesystem::path> repertoire);

    std::string codeJumelage() const;
    void definirCodeJumelage(std::string code);

    // Registers a paired device and gives its fresh access token.
    std::string enregistrerAppareil(const std::string& nom);
    bool appareilConnu(const std::string& jeton) const;
    std::size_t nombreAppareils() const;

private:
    void sauver() const;

    std::optional<std::filesystem::path> fichier_;
    mutable std::mutex verrou_;
    std::string code_;
    std::map<std::string, std::string> appareils_; // token -> device name
};

} // namespace causoir::essai
