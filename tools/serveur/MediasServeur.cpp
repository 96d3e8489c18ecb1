/*
 * Maps server paths to files on disk, first from a sample directory and later through ajouter.
 * fichier only looks up the exact key, so a request never becomes part of a disk path.
 */
#include "MediasServeur.hpp"

#include <fstream>
#include <random>

namespace causoir::essai {

namespace fs = std::filesystem;

MediasServeur::MediasServeur(const std::optional<fs::path>& repertoire) {
    std::error_code erreur;
    if (repertoire) {
        // A file a/b.jpg below the directory is served as "/medias/a/b.jpg". With the error code,
        // a directory that cannot be read ends the scan instead of throwing.
        for (fs::recursive_directory_iterator it(*repertoire, erreur), fin; !erreur && it != fin;
             it.increment(erreur))
            if (it->is_regular_file(erreur))
                fichiers_.emplace("/medias/" + it->path().lexically_relative(*repertoire).string(),
                                  it->path());
    }
    // Only chooses a name; ajouter creates the directory. The random suffix keeps servers running
    // side by side apart.
    ajoutes_ = fs::temp_directory_path(erreur) /
               ("causoir-serveur-medias-" + std::to_string(std::random_device{}()));
}

MediasServeur::~MediasServeur() {
    std::error_code ignoree;
    fs::remove_all(ajoutes_, ignoree);
}

void MediasServeur::ajouter(const std::string& chemin, std::string_view octets) {
    std::lock_guard garde(verrou_);
    std::error_code ignoree;
    fs::create_directories(ajoutes_, ignoree);
    // Numbered names leave the earlier file untouched when a path is replaced, so a transfer
    // already reading it can finish.
    auto fichier = ajoutes_ / std::to_string(++compteur_);
    std::ofstream(fichier, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
    fichiers_[chemin] = std::move(fichier);
}

std::optional<fs::path> MediasServeur::fichier(const std::string& chemin) const {
    std::lock_guard garde(verrou_);
    const auto trouve = fichiers_.find(chemin);
    if (trouve == fichiers_.end())
        return std::nullopt;
    return trouve->second;
}

} // namespace causoir::essai
