#include "EnvoiFichier.hpp"

#include "connection/HachageFichier.hpp"
#include "model/LectureJson.hpp"

#include <fstream>
#include <openssl/evp.h>
#include <vector>

namespace causoir::essai {

namespace json = boost::json;

namespace {

std::string enBase64(const char* octets, std::size_t taille) {
    std::string texte(4 * ((taille + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texte.data()),
                    reinterpret_cast<const unsigned char*>(octets), int(taille));
    return texte;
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
    const auto empreinte = sha256Fichier(*fichier);
    if (empreinte && *empreinte == chaine(demande, "sha256")) {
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
        json::object reponse{{"donnees", enBase64(piece.data(), lus)}};
        if (fin)
            reponse["fin"] = true;
        repondre(std::move(reponse));
        if (fin || !co_await lien->vider())
            co_return;
        if (comportement.coupureApresPieces && ++envoyees >= *comportement.coupureApresPieces) {
            lien->annuler();
            co_return;
        }
    }
}

} // namespace causoir::essai
