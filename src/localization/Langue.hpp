#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace causoir {

/// The user's language choice ("auto", "fr" or "en") and the display language it gives.
/// @par Thread Safety
/// Every member may be called from any thread; the choice is meant to be written on the main
/// thread. Observers and the preferred-languages provider are called without the lock held.
class Langue {
public:
    using Fournisseur = std::function<std::vector<std::string>()>;

    /// A choice of its own, "auto" unless given; `partagee()` is the one the app uses.
    explicit Langue(std::string choix = std::string(choixAutomatique));

    /// The app-wide instance, created on first use with the choice "auto"; lives for the run.
    static Langue& partagee();

    /// The initial choice from the stored text: anything but "auto", "fr" or "en" is "auto".
    static std::string choixLu(std::optional<std::string_view> stocke);

    /// The current choice: "auto", "fr" or "en".
    std::string choix() const;

    /// Sets the choice; a value other than "auto", "fr" or "en" counts as "auto" for display.
    /// Observers run on the caller's thread, and only when the value changed. Persisting it is
    /// the caller's business.
    void definirChoix(std::string choix);

    /// The system's preferred languages, read again at each display-language decision in
    /// automatic mode; an empty provider gives the empty list.
    void definirLanguesPreferees(Fournisseur fournisseur);

    /// "fr" or "en": the choice if it is one of them, else whether the system's first preferred
    /// language begins with "fr" (case-sensitive).
    std::string langueAffichage() const;

    /// Registers a callback run after each change of choice; returns its ticket.
    int observer(std::function<void()> rappel);

    /// Unregisters the callback of that ticket; an unknown ticket is ignored.
    void oublierObservateur(int ticket);

    static constexpr std::string_view choixAutomatique = "auto";
    static constexpr std::string_view francais = "fr";
    static constexpr std::string_view anglais = "en";

private:
    mutable std::mutex verrou;
    std::string choix_;
    Fournisseur languesPreferees;
    std::map<int, std::function<void()>> observateurs;
    int prochainTicket = 0;
};

} // namespace causoir
