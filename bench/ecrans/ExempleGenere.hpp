#pragma once

#include <filesystem>
#include <string_view>

namespace causoir::bancs {

// The conversation that holds the long thread, as the client names it.
inline constexpr std::string_view convFil = "s:700000";

// Writes sample data for the test server into `dossier` (exemple.json, and medias/ copied from
// the shipped sample): `conversations` one-to-one and group conversations shared among three
// services, newest first, a quarter of them with a picture; the newest, `convFil`, a group
// whose thread holds `messagesFil` messages of varied lengths with day changes, pictures and
// reactions. The same sizes always give the same data.
void ecrireExemple(const std::filesystem::path& dossier, int conversations, int messagesFil);

} // namespace causoir::bancs
