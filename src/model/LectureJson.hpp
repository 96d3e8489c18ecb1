#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lenient readers of server JSON: none of them fails; an absent or ill-typed value gives the
// neutral result (empty text, 0, false, empty list). A boolean counts as the number 1 or 0.
// All are pure and callable from any thread.
namespace causoir {

/// A text as it is, a number or boolean as its decimal text ("1" for true), else "".
std::string chaineDe(const boost::json::value& valeur);

/// A number or boolean as a signed 64-bit integer, fraction cut toward zero, saturated at the
/// limits of the type; none for any other value.
std::optional<std::int64_t> nombreDe(const boost::json::value& valeur);

/// `chaineDe` of the key's value; "" when the key is absent.
std::string chaine(const boost::json::object& objet, std::string_view cle);

/// `nombreDe` of the key's value, else its text read as an optional sign and decimal digits
/// within 64 bits, else 0.
std::int64_t entier(const boost::json::object& objet, std::string_view cle);

/// The text elements of the key's array, in order; other elements are skipped.
std::vector<std::string> chaines(const boost::json::object& objet, std::string_view cle);

/// True when the key's value is a number or boolean other than 0.
bool booleen(const boost::json::object& objet, std::string_view cle);

/// The objects of the key's array in order; none at all unless every element is an object.
std::vector<const boost::json::object*> objets(const boost::json::object& objet,
                                               std::string_view cle);

/// The error a server reply carries: none without an "erreur" key, else a non-empty "texte",
/// else the text of "erreur" (possibly empty).
std::optional<std::string> erreurServeur(const boost::json::object& reponse);

/// Compact one-line JSON, "/" not escaped; "{}" when the object holds a number that JSON
/// cannot represent (infinity, NaN).
std::string enJSON(const boost::json::object& objet);

} // namespace causoir
