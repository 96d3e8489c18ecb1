#pragma once

#include <boost/json/parse.hpp>
#include <string_view>

namespace causoir {

// The JSON object a test writes as text; a malformed fixture throws and fails the test.
inline boost::json::object objetJson(std::string_view texte) {
    return boost::json::parse(texte).as_object();
}

} // namespace causoir
