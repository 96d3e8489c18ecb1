#pragma once

#include "model/Conv.hpp"
#include "model/Msg.hpp"
#include "model/Prefixes.hpp"

#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// Reading the server's conversation and message objects. Decoding never fails: a missing or
// ill-typed value gives the field's default. Pure, callable from any thread.
namespace causoir {

/// The conversation an object describes.
Conv lireConv(const boost::json::object& objet);

/// The message an object describes; a known system kind replaces its text.
Msg lireMsg(const boost::json::object& objet);

/// The display text of a system kind (exact, case-sensitive), translated now, or none.
std::optional<std::string> texteSysteme(std::string_view kind);

} // namespace causoir
