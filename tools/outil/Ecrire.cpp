// causoir-outil ecrire CONV TEXTE [--attendre SECONDES]: sends a text; succeeds once the
// server's copy has replaced the pending message, fails on "ÉCHEC" or when nothing came in time.
#include "ClientDepot.hpp"
#include "Commande.hpp"
#include "OptionsCommande.hpp"

#include <algorithm>
#include <iostream>

namespace causoir::outil {

int ecrire(Arguments arguments) {
    if (arguments.size() < 2)
        return 2;
    const std::string conv(arguments[0]);
    const auto options = lireOptions(arguments.subspan(2), {"--attendre"});
    const auto attente = options ? attenteDe(*options) : std::nullopt;
    if (!attente)
        return 2;

    ClientDepot client(*attente);
    if (!client.brancher())
        return 1;
    Depot& depot = client.depot();
    const auto envoisAvant = depot.envoiSeq();
    depot.envoyerTexte(conv, arguments[1]);
    if (depot.envoiSeq() == envoisAvant) {
        std::cerr << "texte vide : rien à envoyer\n";
        return 2;
    }
    const auto tmpId = depot.messages()->at(conv).back().tmpId;

    // The pending message, as long as the server's copy has not replaced it.
    const auto enAttente = [&]() -> const Msg* {
        const auto fil = depot.messages()->find(conv);
        if (fil == depot.messages()->end())
            return nullptr;
        const auto trouve = std::ranges::find_if(
            fil->second, [&](const Msg& msg) { return msg.tmpId == tmpId && msg.enAttente(); });
        return trouve == fil->second.end() ? nullptr : &*trouve;
    };
    const auto termine = [&] {
        const auto* message = enAttente();
        return !message || message->status == "ÉCHEC";
    };
    if (!client.attendre(termine)) {
        std::cerr << "aucune confirmation du serveur\n";
        return 1;
    }
    if (enAttente()) {
        std::cerr << "ÉCHEC\n";
        return 1;
    }
    return 0;
}

} // namespace causoir::outil
