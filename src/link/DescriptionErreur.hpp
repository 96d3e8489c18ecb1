#pragma once

#include <boost/system/error_code.hpp>
#include <string>

namespace causoir {

// A failure of the network stack as the user reads it: the common ones in our own words,
// translated; the rare rest in the system's. Callable from any thread.
std::string descriptionErreur(const boost::system::error_code& erreur);

} // namespace causoir
