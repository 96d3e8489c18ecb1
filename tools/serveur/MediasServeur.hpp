#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace causoir::essai {

// The files the test server hands out, by server path: the sample pictures ("/medias/" and
// their place under the sample directory) and the files that tests add. Only these exact
// paths are served, so a client's path can never reach any other file.
//
// Thread safety: every member may be called from any thread.
class MediasServeur {
public:
    // Serves every file below `repertoire`, if given, as "/medias/" + its relative path.
    explicit MediasServeur(const std::optional<std::filesystem::path>& repertoire);
    ~MediasServeur(); // deletes the files that tests added

    MediasServeur(const MediasServeur&) = delete;
    MediasServeur& operator=(const MediasServeur&) = delete;

    // Serves `octets` under `chemin` from now on, replacing what was there.
    void ajouter(const std::string& chemin, std::string_view octets);

    std::optional<std::filesystem::path> fichier(const std::string& chemin) const;

private:
    mutable std::mutex verrou_;
    std::map<std::string, std::filesystem::path> fichiers_;
    std::filesystem::path ajoutes_; // a private directory for the files tests add
    int compteur_ = 0;
};

} // namespace causoir::essai
