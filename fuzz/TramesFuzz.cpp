// The frame reader fed a byte stream in chunks whose sizes, and the moments frames are taken,
// come from the input. Whatever the chunking, the frames must be the stream's lines with every
// ill-formed UTF-8 subpart replaced by U+FFFD (ICU's conversion is the reference), and the
// bytes after the last line feed must stay pending.
#include "Verifier.hpp"
#include "link/LecteurTrames.hpp"

#include <cstdint>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <unicode/ustring.h>
#include <vector>

namespace {

using causoir::LecteurTrames;
using causoir::verifier;
using Trames = std::vector<std::string>;

std::string repareParIcu(std::string_view octets) {
    UErrorCode statut = U_ZERO_ERROR;
    int32_t longueur = 0;
    std::u16string seize(octets.size(), u'\0');
    u_strFromUTF8WithSub(seize.data(), int32_t(seize.size()), &longueur, octets.data(),
                         int32_t(octets.size()), 0xFFFD, nullptr, &statut);
    verifier(U_SUCCESS(statut));
    seize.resize(size_t(longueur));
    std::string huit(seize.size() * 3, '\0');
    u_strToUTF8(huit.data(), int32_t(huit.size()), &longueur, seize.data(), int32_t(seize.size()),
                &statut);
    verifier(U_SUCCESS(statut));
    huit.resize(size_t(longueur));
    return huit;
}

void prendreTrames(LecteurTrames& lecteur, Trames& trames) {
    while (const auto trame = lecteur.trameSuivante())
        trames.emplace_back(*trame);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // Chunk choices are read from the end of the input, chunk bytes from its start.
    FuzzedDataProvider fournisseur(donnees, taille);
    LecteurTrames lecteur;
    std::string flux;
    Trames lues;
    while (fournisseur.remaining_bytes() > 0) {
        const auto choix = fournisseur.ConsumeIntegral<std::uint8_t>();
        const std::size_t voulu = choix & 0x3f;
        const auto morceau =
            fournisseur.ConsumeBytesAsString(voulu == 0x3f ? fournisseur.remaining_bytes() : voulu);
        if (choix & 0x80) {
            // A receive that fills less room than it asked for.
            const auto zone = lecteur.zoneLibre(morceau.size() + (choix & 0x0f));
            if (!morceau.empty())
                std::memcpy(zone.data(), morceau.data(), morceau.size());
            lecteur.ajoute(morceau.size());
        } else {
            lecteur.ajouter(morceau);
        }
        flux += morceau;
        if (choix & 0x40)
            prendreTrames(lecteur, lues);
    }
    prendreTrames(lecteur, lues);

    Trames attendues;
    std::size_t debut = 0;
    for (auto saut = flux.find('\n'); saut != std::string::npos; saut = flux.find('\n', debut)) {
        attendues.push_back(repareParIcu(std::string_view(flux).substr(debut, saut - debut)));
        debut = saut + 1;
    }
    verifier(lues == attendues);
    verifier(lecteur.enAttente() == flux.size() - debut);
    return 0;
}
