#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace causoir {

// The temporary ".part" file beside a cached file, into which a transfer appends its decoded
// pieces. Whatever happens, either achever() has moved it into place or the destructor deletes
// it: a cut transfer never leaves a ".part" behind nor touches the older cached copy.
//
// Thread safety: none; it belongs to one transfer.
class FichierPartiel {
public:
    explicit FichierPartiel(std::filesystem::path destination);
    ~FichierPartiel();

    FichierPartiel(const FichierPartiel&) = delete;
    FichierPartiel& operator=(const FichierPartiel&) = delete;

    // Creates the temporary file empty, replacing any file of that name. False when it cannot.
    bool ouvrir();
    bool ouvert() const { return flux_ != nullptr; }

    // Appends one Base64 piece; a piece that is not valid Base64 is skipped.
    void ajouterBase64(std::string_view morceau);

    // Closes the file and moves it over the destination. False when a write or the move
    // failed; the temporary file is then gone and the destination as it was.
    bool achever();

    static std::filesystem::path temporaire(const std::filesystem::path& destination);

private:
    void fermer();

    std::filesystem::path destination_;
    std::filesystem::path temporaire_;
    std::FILE* flux_ = nullptr;
    bool enErreur_ = false;
    bool acheve_ = false;
    std::string decode_; // reused from piece to piece
};

} // namespace causoir
