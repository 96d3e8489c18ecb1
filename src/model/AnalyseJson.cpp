#include "model/AnalyseJson.hpp"

#include <boost/json/parse.hpp>
#include <string>

namespace causoir {

namespace {

constexpr std::string_view remplacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
constexpr std::size_t longueurEchappement = 6;            // \uXXXX

// The UTF-16 unit written by the escape "\uXXXX" at texte[i]; none when there is none there.
std::optional<unsigned> uniteEchappee(std::string_view texte, std::size_t i) {
    if (i + longueurEchappement > texte.size() || texte[i] != '\\' || texte[i + 1] != 'u')
        return std::nullopt;
    unsigned unite = 0;
    for (std::size_t k = 2; k < longueurEchappement; ++k) {
        const char c = texte[i + k];
        unsigned chiffre;
        if (c >= '0' && c <= '9')
            chiffre = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            chiffre = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            chiffre = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        unite = unite * 16 + chiffre;
    }
    return unite;
}

bool estHaute(unsigned unite) {
    return unite >= 0xD800 && unite <= 0xDBFF;
}

bool estBasse(unsigned unite) {
    return unite >= 0xDC00 && unite <= 0xDFFF;
}

// The text with each surrogate escape that is not half of a pair written as U+FFFD; none when
// it holds no such escape. Escapes occur only inside strings, and each backslash takes the
// character after it, so walking from backslash to backslash never misreads "\\ud83d".
std::optional<std::string> sansSurrogatsIsoles(std::string_view texte) {
    std::string resultat;
    std::size_t copie = 0; // texte before this offset is already in resultat; 0: nothing replaced
    std::size_t i = texte.find('\\');
    while (i != std::string_view::npos) {
        std::size_t suite = i + 2; // any other escape takes one character
        if (const auto unite = uniteEchappee(texte, i)) {
            suite = i + longueurEchappement;
            const auto basse = estHaute(*unite) ? uniteEchappee(texte, suite) : std::nullopt;
            if (basse && estBasse(*basse)) {
                suite += longueurEchappement;
            } else if (estHaute(*unite) || estBasse(*unite)) {
                resultat.append(texte.substr(copie, i - copie)).append(remplacement);
                copie = suite;
            }
        }
        i = texte.find('\\', suite);
    }
    if (copie == 0)
        return std::nullopt;
    resultat.append(texte.substr(copie));
    return resultat;
}

} // namespace

std::optional<boost::json::object> analyserObjet(std::string_view texte) {
    boost::system::error_code erreur;
    auto valeur = boost::json::parse(texte, erreur);
    // Boost.JSON 1.81 refuses lone surrogates outright; only a refused text pays for the repair.
    if (erreur) {
        const auto repare = sansSurrogatsIsoles(texte);
        if (!repare)
            return std::nullopt;
        valeur = boost::json::parse(*repare, erreur);
    }
    if (erreur || !valeur.is_object())
        return std::nullopt;
    return std::move(valeur.as_object());
}

} // namespace causoir
