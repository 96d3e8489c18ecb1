/*
 * Scratch directory for one test: construction creates it under a random numeric suffix and
 * destruction deletes the whole tree, so a path taken from it is usable only while the object
 * lives.
 */
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace causoir {

// A fresh directory under the system's temporary directory, deleted with its contents.
class RepertoireTemporaire {
public:
    RepertoireTemporaire()
        : chemin_(std::filesystem::temp_directory_path() /
                  ("causoir-essai-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(chemin_);
    }
    ~RepertoireTemporaire() {
        std::error_code ignoree;
        // With the error_code overload, a failed deletion is dropped instead of throwing from a
        // destructor.
        std::filesystem::remove_all(chemin_, ignoree);
    }
    RepertoireTemporaire(const RepertoireTemporaire&) = delete;
    RepertoireTemporaire& operator=(const RepertoireTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

} // namespace causoir
