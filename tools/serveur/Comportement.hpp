#pragma once

#include <boost/json/value.hpp>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace causoir::essai {

// How the test server greets a new connection: normally, or with one of the faults a client
// must survive.
enum class Accueil {
    normal,       // TLS, then {"causoir": "serveur", "nonce": ...}
    fermeture,    // accepts TCP and closes at once
    tlsBloque,    // accepts TCP and never answers the TLS handshake
    sansSalut,    // finishes TLS and says nothing
    salutFaux,    // greets with "causoir" spelt "Serveur"
    trameSansFin, // sends tailleTrameSansFin bytes without a line feed
    octetsBruts,  // sends each of morceaux as its own write instead of the greeting
};

// What the server's pairing reply proves.
enum class PreuveServeur { juste, majuscules, fausse };

struct Comportement {
    Accueil accueil = Accueil::normal;
    std::size_t tailleTrameSansFin = 0;
    std::vector<std::string> morceaux{};
    bool muet = false; // after the greeting, reads everything and answers nothing
    PreuveServeur preuve = PreuveServeur::juste;

    // The authenticated session.
    bool refuserJetons = false; // answers every token with the refusal
    boost::json::value erreurRefus = "appareil inconnu ou révoqué : jumelez-le de nouveau";
    bool silenceApresAuth = false; // accepts the token, then sends nothing at all
    std::optional<std::chrono::milliseconds> periodePing{}; // none: never pings

    // Media replies.
    std::size_t taillePiece = 48 * 1024;             // file bytes in each "donnees" piece
    bool pieceInvalide = false;                      // a piece that is not Base64 comes first
    std::optional<std::size_t> coupureApresPieces{}; // cuts the link after that many pieces
    bool fichiersMuets = false;                      // never answers a "get"
};

} // namespace causoir::essai
