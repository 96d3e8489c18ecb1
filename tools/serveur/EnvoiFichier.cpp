#include "EnvoiFichier.hpp"

#include "connection/HachageFichier.hpp"
#include "model/LectureJson.hpp"

#include <boost/json/serialize.hpp>
#include <fstream>
#include <openssl/evp.h>
#include <vector>

namespace causoir::essai {

namespace json = boost::json;

namespace {

constexpr std::size_t piecesEnVol = 4;

// One piece as a frame, written directly: Base64 needs no escaping, and a large file is
// thousands of pieces.
std::string trameMorceau(const json::value& id, const char* octets, std::size_t taille, bool fin) {
    std::string trame = R"({"fichier":{"id":)" + json::serialize(id) + R"(,"donnees":")";
    const auto debut = trame.size();
    trame.resize(debut + 4 * ((taille + 2) / 3));
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(trame.data() + debut),
                    reinterpret_cast<const unsigned char*>(octets), int(taille));
    trame += fin ? R"(","fin":true}})" : R"("}})";
    return trame;
}

} // namespace

boost::asio::awaitable<void> envoyerFichier(std::shared_ptr<Lien> lien, json::object demande,
                                            const MediasServeur& medias,
                                            Comportement comportement) {
    const json::value id = demande.contains("id") ? demande.at("id") : json::value(nullptr);
    auto repondre = [&](json::object reponse) {
        reponse["id"] = id;
        lien->envoyer(enJSON({{"fichier", std::move(reponse)}}));
    };
    const auto chemin = chaine(demande, "chemin");
    const auto fichier = medias.fichier(chemin);
    if (!fichier) {
        repondre({{"erreur", "fichier introuvable : " + chemin}});
        co_return;
    }
    // Hashing a large file costs as much as sending it: only when the client has a copy.
    if (const auto sienne = chaine(demande, "sha256");
        !sienne.empty() && sha256Fichier(*fichier) == sienne) {
        repondre({{"inchange", true}});
        co_return;
    }
    if (comportement.pieceInvalide)
        repondre({{"donnees", "pas du base64 !"}});

    std::ifstream flux(*fichier, std::ios::binary);
    std::vector<char> piece(std::max<std::size_t>(comportement.taillePiece, 1));
    std::size_t envoyees = 0;
    for (;;) {
        flux.read(piece.data(), std::streamsize(piece.size()));
        const auto lus = static_cast<std::size_t>(flux.gcount());
        const bool fin = flux.peek() == std::char_traits<char>::eof();
        lien->envoyer(trameMorceau(id, piece.data(), lus, fin));
        if (fin)
            co_return;
        ++envoyees;
        // A few pieces in flight keep the link busy; more would only pile up in memory.
        if ((envoyees % piecesEnVol == 0 || comportement.coupureApresPieces) &&
            !co_await lien->vider())
            co_return;
        if (comportement.coupureApresPieces && envoyees >= *comportement.coupureApresPieces) {
            lien->annuler();
            co_return;
        }
    }
}

} // namespace causoir::essai
