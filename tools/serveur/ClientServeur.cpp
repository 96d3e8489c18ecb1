#include "ClientServeur.hpp"

#include "model/LectureJson.hpp"

namespace causoir::essai {

boost::asio::awaitable<void> servirClient(std::shared_ptr<Lien> lien,
                                          const boost::json::object& demande, EtatServeur& etat,
                                          const Comportement&) {
    const auto* auth = demande.if_contains("auth");
    const bool connu =
        auth && auth->is_object() && etat.appareilConnu(chaine(auth->as_object(), "jeton"));
    if (!connu) {
        lien->envoyer(enJSON({{"erreur", "appareil inconnu ou révoqué : jumelez-le de nouveau"}}));
        co_return;
    }
    lien->envoyer(enJSON({{"auth", "ok"}, {"services", boost::json::array{}}}));
    for (;;) {
        auto trame = co_await lien->lireObjet();
        if (!trame)
            co_return;
    }
}

} // namespace causoir::essai
