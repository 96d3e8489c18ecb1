#pragma once

#include "model/Service.hpp"

#include <boost/json/object.hpp>

// Qualifying identifiers with their service's prefix on the way in, and stripping it on the way
// out. Pure, callable from any thread.
namespace causoir {

/// The event payload with "conv" and "media_id" qualified at every depth, and "id" inside the
/// subtree of an "item" or "items" key; non-empty texts only, never twice. Unchanged for google.
boost::json::object prefixerIds(const boost::json::object& charge, Service service);
/// The same, done in place on a payload the caller gives up: nothing of it is copied.
boost::json::object prefixerIds(boost::json::object&& charge, Service service);

/// The command parameters with the prefix stripped from the top-level texts of "conv",
/// "media_id", "msg" and "id" that carry it. Unchanged for google.
boost::json::object retirerPrefixes(const boost::json::object& parametres, Service service);

} // namespace causoir
