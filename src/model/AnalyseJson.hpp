#pragma once

#include <boost/json/object.hpp>
#include <optional>
#include <string_view>

namespace causoir {

/// The JSON object a server's text holds; none when the text is not JSON or not an object.
/// A lone UTF-16 surrogate escape (a server that cut a text inside an emoji writes one) reads
/// as U+FFFD instead of refusing the whole text. Pure; callable from any thread.
std::optional<boost::json::object> analyserObjet(std::string_view texte);

} // namespace causoir
