#pragma once

#include <algorithm>
#include <cstddef>

namespace causoir {

// Where a sequence changed: positions [debut, finAvant) of the sequence as it was became
// positions [debut, finApres) of the sequence now; what comes before and after is the same
// values in the same order.
struct Etendue {
    std::size_t debut = 0;
    std::size_t finAvant = 0;
    std::size_t finApres = 0;

    bool operator==(const Etendue&) const = default;

    // The span of this change followed by `suivante`.
    Etendue puis(const Etendue& suivante) const {
        const auto fin = std::max(finApres, suivante.finAvant);
        return {std::min(debut, suivante.debut), fin - finApres + finAvant,
                fin - suivante.finAvant + suivante.finApres};
    }
};

} // namespace causoir
