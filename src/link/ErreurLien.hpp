#pragma once

#include <string>

namespace causoir {

// The failure of a link, connection or pairing step: a text ready to show (already translated)
// and the two flags that make the server connection wait longer before its next attempt.
struct ErreurLien {
    std::string texte;
    bool empreinte = false; // the server presented another certificate than the pinned one
    bool refus = false;     // the server refused our credentials
    bool systeme = false;   // texte describes a failure of the network stack

    // A failure reported by the network stack, with its description (descriptionErreur).
    static ErreurLien duSysteme(std::string description) {
        return {std::move(description), false, false, true};
    }

    bool operator==(const ErreurLien&) const = default;
};

} // namespace causoir
