/*
 * Reads single fields out of parsed JSON without trusting their type, and writes objects back as
 * text. chaineDe and nombreDe convert one value by its kind; chaine, entier and booleen look up a
 * key first and then rely on them. Absence is handled by the lookup and a wrong type by the
 * conversion, and both end in the same neutral result. The helpers above them deal with the
 * numeric edges: saturation, decimal text, strict integer parsing and non-finite numbers.
 */
#include "model/LectureJson.hpp"

#include <algorithm>
#include <array>
#include <boost/json/serialize.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace causoir {

namespace {

// The largest int64 has no exact double and rounds up to this power of two, so the upper bound is
// tested against the power itself with >=.
constexpr double deuxPuissance63 = 9223372036854775808.0;
// Below this magnitude every integral double is exact, so it can be written without exponent.
constexpr double deuxPuissance53 = 9007199254740992.0;

std::int64_t saturer(double nombre) {
    // NaN compares false with everything, so without this test it would pass both range checks and
    // reach the cast.
    if (std::isnan(nombre))
        return 0;
    if (nombre >= deuxPuissance63)
        return std::numeric_limits<std::int64_t>::max();
    // The comparison is strict because -2^63 is itself a valid int64.
    if (nombre < -deuxPuissance63)
        return std::numeric_limits<std::int64_t>::min();
    // Casting a double outside the int64 range is undefined behaviour, hence the checks above. The
    // cast cuts toward zero, so -2.9 gives -2.
    return static_cast<std::int64_t>(nombre);
}

std::string texteDecimal(double nombre) {
    // 100000.0 gives "100000" here, where to_chars would choose the shorter "1e+05". Infinity
    // equals its own truncation but fails the magnitude test, so it is not cast.
    if (std::trunc(nombre) == nombre && std::fabs(nombre) < deuxPuissance53)
        return std::to_string(static_cast<std::int64_t>(nombre));
    std::array<char, 32> tampon{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // such as "2.5"; that is at most 24 characters, so the buffer suffices.
    const auto fin = std::to_chars(tampon.data(), tampon.data() + tampon.size(), nombre).ptr;
    return std::string(tampon.data(), fin);
}

std::optional<std::int64_t> entierDuTexte(std::string_view texte) {
    // from_chars takes no "+" and would take a second sign after one: check the first digit here.
    const std::size_t premierChiffre = texte.starts_with('+') || texte.starts_with('-') ? 1 : 0;
    // The size test comes first so that "" and a lone "-" are refused before the index is used.
    if (texte.size() <= premierChiffre || texte[premierChiffre] < '0' ||
        texte[premierChiffre] > '9')
        return std::nullopt;
    if (texte.starts_with('+'))
        texte.remove_prefix(1);
    std::int64_t resultat = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), resultat);
    // The whole text must be consumed: "12a" stops early and is refused, and 9223372036854775808
    // is refused as out of range instead of being saturated.
    if (erreur != std::errc{} || fin != texte.data() + texte.size())
        return std::nullopt;
    return resultat;
}

// Declared ahead because the two overloads call each other, one for the members of an object and
// one for a single value.
bool representable(const boost::json::value& valeur);

bool representable(const boost::json::object& objet) {
    for (const auto& entree : objet)
        if (!representable(entree.value()))
            return false;
    return true;
}

// Walks the tree down to its numbers and stops at the first infinity or NaN. Texts, booleans,
// integers and null are accepted as they are.
bool representable(const boost::json::value& valeur) {
    if (const auto* nombre = valeur.if_double())
        return std::isfinite(*nombre);
    if (const auto* objet = valeur.if_object())
        return representable(*objet);
    if (const auto* tableau = valeur.if_array()) {
        for (const auto& element : *tableau)
            if (!representable(element))
                return false;
    }
    return true;
}

} // namespace

std::string chaineDe(const boost::json::value& valeur) {
    switch (valeur.kind()) {
    case boost::json::kind::string:
        return std::string(valeur.get_string());
    case boost::json::kind::bool_:
        return valeur.get_bool() ? "1" : "0";
    case boost::json::kind::int64:
        return std::to_string(valeur.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(valeur.get_uint64());
    case boost::json::kind::double_:
        return texteDecimal(valeur.get_double());
    default:
        return {};
    }
}

std::optional<std::int64_t> nombreDe(const boost::json::value& valeur) {
    switch (valeur.kind()) {
    case boost::json::kind::bool_:
        return valeur.get_bool() ? 1 : 0;
    case boost::json::kind::int64:
        return valeur.get_int64();
    case boost::json::kind::uint64: {
        constexpr auto maximum =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        // Clamped before the cast, since a larger unsigned value would turn negative.
        return static_cast<std::int64_t>(std::min(valeur.get_uint64(), maximum));
    }
    case boost::json::kind::double_:
        return saturer(valeur.get_double());
    default:
        return std::nullopt;
    }
}

std::string chaine(const boost::json::object& objet, std::string_view cle) {
    const auto* valeur = objet.if_contains(cle);
    return valeur ? chaineDe(*valeur) : std::string();
}

std::int64_t entier(const boost::json::object& objet, std::string_view cle) {
    const auto* valeur = objet.if_contains(cle);
    if (!valeur)
        return 0;
    // Numbers and booleans are tried first, then text: "12" gives 12, but "1.5" gives 0 because
    // the text parser takes digits only.
    if (const auto nombre = nombreDe(*valeur))
        return *nombre;
    if (const auto* texte = valeur->if_string())
        return entierDuTexte(*texte).value_or(0);
    return 0;
}

std::vector<std::string> chaines(const boost::json::object& objet, std::string_view cle) {
    std::vector<std::string> textes;
    const auto* valeur = objet.if_contains(cle);
    if (const auto* tableau = valeur ? valeur->if_array() : nullptr) {
        for (const auto& element : *tableau)
            if (const auto* texte = element.if_string())
                textes.emplace_back(*texte);
    }
    return textes;
}

bool booleen(const boost::json::object& objet, std::string_view cle) {
    const auto* valeur = objet.if_contains(cle);
    if (!valeur)
        return false;
    // A fraction such as 0.5 is not 0, even though it reads as the integer 0.
    if (const auto* nombre = valeur->if_double())
        return *nombre != 0.0;
    // A text has no nombreDe, so "1" and "true" both read as false here, although entier would
    // read "1" as 1.
    return nombreDe(*valeur).value_or(0) != 0;
}

// The returned pointers refer to elements inside objet, so they are valid only while it lives and
// its array is not changed.
std::vector<const boost::json::object*> objets(const boost::json::object& objet,
                                               std::string_view cle) {
    const auto* valeur = objet.if_contains(cle);
    const auto* tableau = valeur ? valeur->if_array() : nullptr;
    if (!tableau)
        return {};
    std::vector<const boost::json::object*> elements;
    elements.reserve(tableau->size());
    for (const auto& element : *tableau) {
        const auto* objetElement = element.if_object();
        // One foreign element discards what was already collected, so a caller never sees a
        // partial list.
        if (!objetElement)
            return {};
        elements.push_back(objetElement);
    }
    return elements;
}

std::optional<std::string> erreurServeur(const boost::json::object& reponse) {
    // The presence of the key decides, not its value: {"erreur": null} gives an empty text, not
    // none. Callers must therefore test the optional and not the text.
    if (!reponse.contains("erreur"))
        return std::nullopt;
    if (auto texte = chaine(reponse, "texte"); !texte.empty())
        return texte;
    return chaine(reponse, "erreur");
}

std::string enJSON(const boost::json::object& objet) {
    // The serializer would write Infinity or NaN, which no JSON reader accepts.
    if (!representable(objet))
        return "{}";
    return boost::json::serialize(objet);
}

} // namespace causoir
