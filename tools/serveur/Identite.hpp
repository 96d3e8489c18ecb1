#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace causoir::essai {

// The test server's TLS identity: a self-signed certificate and its private key, in PEM.
struct Identite {
    std::string certificatPem;
    std::string clePem;

    // A fresh EC P-256 key and a certificate for "causoir-serveur", valid for ten years.
    static Identite creer();

    // The identity kept in the directory, created and saved there on first use.
    static Identite chargerOuCreer(const std::filesystem::path& repertoire);

    void enregistrer(const std::filesystem::path& repertoire) const;

    // SHA-256 of the certificate's DER encoding, as clients pin it.
    std::string empreinte() const;
};

} // namespace causoir::essai
