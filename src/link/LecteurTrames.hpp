#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace causoir {

// Cuts a byte stream into frames ended by a line feed. Each byte is scanned once however many
// chunks a frame spans, frames are handed out without copying, and the bytes of frames already
// returned are reclaimed at the next receive, so the cost stays linear when a chunk holds many
// frames. Memory kept after a burst of large frames is given back once they stop coming.
//
// Thread safety: none; it belongs to the one reader of a link.
class LecteurTrames {
public:
    static constexpr std::size_t tailleMax = 33554432; // longest frame accepted, in bytes

    LecteurTrames() = default;
    LecteurTrames(const LecteurTrames&) = delete;
    LecteurTrames& operator=(const LecteurTrames&) = delete;
    ~LecteurTrames();

    // Room for up to n received bytes at the end of the buffer; confirm them with ajoute.
    std::span<char> zoneLibre(std::size_t n);
    void ajoute(std::size_t n);
    void ajouter(std::string_view octets);

    // The next complete frame body, invalid UTF-8 replaced by U+FFFD, valid until the next call
    // of any member; nothing until a line feed has arrived.
    std::optional<std::string_view> trameSuivante();

    // Bytes received and not yet returned as a frame.
    std::size_t enAttente() const { return fin_ - debut_; }

private:
    void compacter(std::size_t place);
    void reallouer(std::size_t capacite);

    char* octets_ = nullptr;
    std::size_t capacite_ = 0;
    std::size_t debut_ = 0;   // first byte not yet returned
    std::size_t cherche_ = 0; // where the next search for a line feed starts
    std::size_t fin_ = 0;     // end of the received bytes
    std::size_t ascii_ = 0;   // the bytes from debut_ up to here are known to be ASCII
    std::size_t pic_ = 0;     // largest need since the last look at the capacity
    unsigned receptions_ = 0; // receives since then
    std::string repare_;      // the last frame, when it had to be repaired
};

} // namespace causoir
