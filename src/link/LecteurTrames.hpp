#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace causoir {

// Cuts a byte stream into frames ended by a line feed. Each byte is scanned once, however
// many chunks a frame spans, and the bytes of frames already returned are reclaimed at the
// next receive, so the cost stays linear when a chunk holds many frames.
//
// Thread safety: none; it belongs to the one reader of a link.
class LecteurTrames {
public:
    static constexpr std::size_t tailleMax = 33554432; // longest frame accepted, in bytes

    // Room for up to n received bytes at the end of the buffer; confirm them with ajoute.
    std::span<char> zoneLibre(std::size_t n);
    void ajoute(std::size_t n);
    void ajouter(std::string_view octets);

    // The next complete frame body, invalid UTF-8 replaced by U+FFFD; nothing until a line
    // feed has arrived.
    std::optional<std::string> trameSuivante();

    // Bytes received and not yet returned as a frame.
    std::size_t enAttente() const { return fin_ - debut_; }

private:
    void compacter(std::size_t place);

    std::unique_ptr<char[]> octets_;
    std::size_t capacite_ = 0;
    std::size_t debut_ = 0;   // first byte not yet returned
    std::size_t cherche_ = 0; // where the next search for a line feed starts
    std::size_t fin_ = 0;     // end of the received bytes
};

} // namespace causoir
