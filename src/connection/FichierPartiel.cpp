/*
 * Collects a transfer's decoded pieces in a temporary file, then renames it to the destination. A
 * failed write is only remembered in enErreur_, and achever reports it at the end.
 */
#include "connection/FichierPartiel.hpp"

#include "connection/Base64.hpp"

namespace causoir {

FichierPartiel::FichierPartiel(std::filesystem::path destination)
    : destination_(std::move(destination))
    , temporaire_(temporaire(destination_)) {}

FichierPartiel::~FichierPartiel() {
    fermer();
    if (!acheve_) {
        std::error_code ignoree;
        std::filesystem::remove(temporaire_, ignoree);
    }
}

// "/c/ab.jpg" gives "/c/.ab.jpg.part"; staying in the same directory lets the move be a plain
// rename.
std::filesystem::path FichierPartiel::temporaire(const std::filesystem::path& destination) {
    std::string nom = ".";
    nom += destination.filename().string();
    nom += ".part";
    return destination.parent_path() / nom;
}

bool FichierPartiel::ouvrir() {
    flux_ = std::fopen(temporaire_.c_str(), "wb");
    return flux_ != nullptr;
}

void FichierPartiel::ajouterBase64(std::string_view morceau) {
    if (!flux_ || !decoderBase64(morceau, decode_))
        return;
    if (std::fwrite(decode_.data(), 1, decode_.size(), flux_) != decode_.size())
        enErreur_ = true;
}

void FichierPartiel::fermer() {
    // fclose flushes the buffer, so a full disk may show only here; achever must close before it
    // tests enErreur_. Clearing flux_ makes the destructor's later call harmless.
    if (flux_ && std::fclose(flux_) != 0)
        enErreur_ = true;
    flux_ = nullptr;
}

bool FichierPartiel::achever() {
    if (!flux_)
        return false;
    fermer();
    if (enErreur_)
        return false;
    std::error_code erreur;
    std::filesystem::remove(destination_, erreur);
    std::filesystem::rename(temporaire_, destination_, erreur);
    acheve_ = !erreur;
    return acheve_;
}

} // namespace causoir
