#pragma once

#include "model/Records.hpp"

#include <string>
#include <string_view>

namespace causoir {

// What the user types to narrow a conversation list: a conversation is kept when its name or
// its preview holds the text, whatever the case and the accents ("eleonore" finds
// "Éléonore", "NOEL" finds "Noël"). An empty text keeps everything.
class RechercheListe {
public:
    RechercheListe() = default;
    explicit RechercheListe(std::string_view texte);

    bool vide() const { return aiguille_.empty(); }
    bool retient(const Conv& conv) const;

    // A text as the search compares it: case folded, accents and other combining marks taken
    // off, through the Unicode data of ICU. Invalid UTF-8 sequences read as U+FFFD.
    static std::string plier(std::string_view texte);

private:
    std::string aiguille_;
};

} // namespace causoir
