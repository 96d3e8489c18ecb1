/*
 * Keeps the pairing code and the access tokens in memory, and mirrors the tokens to appareils.json
 * when a directory is given. The constructor draws a code and reloads saved tokens;
 * enregistrerAppareil adds one and rewrites the whole file under the same lock, so map and file
 * change in step. The code itself is not saved, so a restart draws a new one.
 */
#include "EtatServeur.hpp"

#include "link/Empreinte.hpp"
#include "model/LectureJson.hpp"

#include <boost/json/parse.hpp>
#include <fstream>
#include <openssl/rand.h>
#include <sstream>

namespace causoir::essai {

namespace {

std::string codeAleatoire() {
    unsigned char octets[4];
    RAND_bytes(octets, sizeof octets);
    // Joins four bytes into a 32-bit number and keeps its last six decimal digits: 1234567 gives
    // "234567", and 42 is padded to "000042".
    const unsigned valeur = ((unsigned{octets[0]} << 24) | (unsigned{octets[1]} << 16) |
                             (unsigned{octets[2]} << 8) | unsigned{octets[3]}) %
                            1000000;
    char texte[8];
    std::snprintf(texte, sizeof texte, "%06u", valeur);
    return texte;
}

std::string jetonAleatoire() {
    unsigned char octets[32];
    RAND_bytes(octets, sizeof octets);
    return enHexadecimal(octets);
}

} // namespace

EtatServeur::EtatServeur(std::optional<std::filesystem::path> repertoire)
    : code_(codeAleatoire()) {
    // Without a directory fichier_ stays empty, which makes sauver do nothing: tokens then last
    // only as long as this object.
    if (!repertoire)
        return;
    std::filesystem::create_directories(*repertoire);
    fichier_ = *repertoire / "appareils.json";
    std::ifstream lu(*fichier_);
    std::stringstream texte;
    texte << lu.rdbuf();
    boost::system::error_code erreur;
    const auto valeur = boost::json::parse(texte.str(), erreur);
    // On first use the file does not exist, so the empty text fails to parse and the server starts
    // with no devices.
    if (erreur || !valeur.is_object())
        return;
    for (const auto& [jeton, nom] : valeur.as_object())
        appareils_[std::string(jeton)] = chaineDe(nom);
}

std::string EtatServeur::codeJumelage() const {
    std::lock_guard garde(verrou_);
    return code_;
}

void EtatServeur::definirCodeJumelage(std::string code) {
    std::lock_guard garde(verrou_);
    code_ = std::move(code);
}

std::string EtatServeur::enregistrerAppareil(const std::string& nom) {
    std::lock_guard garde(verrou_);
    auto jeton = jetonAleatoire();
    appareils_[jeton] = nom;
    // sauver reads the map without locking, so it must run while verrou_ is held.
    sauver();
    return jeton;
}

bool EtatServeur::appareilConnu(const std::string& jeton) const {
    std::lock_guard garde(verrou_);
    return appareils_.contains(jeton);
}

std::size_t EtatServeur::nombreAppareils() const {
    std::lock_guard garde(verrou_);
    return appareils_.size();
}

// The tokens are the server's own secrets: the file is readable by its owner alone.
void EtatServeur::sauver() const {
    if (!fichier_)
        return;
    boost::json::object tout;
    for (const auto& [jeton, nom] : appareils_)
        tout[jeton] = nom;
    // Writing beside the real file and renaming at the end keeps the previous list intact if
    // writing is interrupted.
    const auto provisoire = std::filesystem::path(*fichier_).concat(".part");
    {
        // Creates the file empty and narrows its permissions before any token is written;
        // reopening it with trunc keeps those permissions.
        std::ofstream(provisoire, std::ios::trunc);
        std::filesystem::permissions(provisoire, std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_write);
        // The temporary stream closes at the end of this statement, so the data is flushed before
        // the rename.
        std::ofstream(provisoire, std::ios::trunc) << enJSON(tout);
    }
    std::filesystem::rename(provisoire, *fichier_);
}

} // namespace causoir::essai
