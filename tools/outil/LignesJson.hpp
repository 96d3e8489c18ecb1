#pragma once

#include "store/Depot.hpp"

#include <string>

// What the companion prints of the store: one compact JSON object per line.
namespace causoir::outil {

// id, name, preview, time, unread, mentions, and whether it is pinned and muted now.
std::string ligneConv(const Conv& conv, const Depot& depot);

// id, sender, text, time, status, attachments and reactions.
std::string ligneMsg(const Msg& msg);

} // namespace causoir::outil
