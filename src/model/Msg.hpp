#pragma once

#include "model/Piece.hpp"
#include "model/Reaction.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace causoir {

/// One message of a thread; a plain value compared field by field, lists element by element.
struct Msg {
    std::string id{};
    std::string conv{};
    std::string text{};
    bool fromMe = false;
    std::string sender{};
    std::int64_t time = 0;
    std::string status{};
    std::string tmpId{};
    std::vector<Piece> attachments{};
    std::vector<Reaction> reactions{};
    /// The system kind of a system message (one whose text the client wrote), else empty.
    std::string systeme{};

    /// Sent by this client and not yet acknowledged by the server.
    bool enAttente() const { return id == tmpId; }

    bool operator==(const Msg&) const = default;
};

} // namespace causoir
