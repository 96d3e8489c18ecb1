/*
 * Plays the server's side of a connection once the first frame has been read. The token is
 * checked, the client registered and greeted, then a loop reads frames until the link ends.
 * Service commands are answered in that loop, while pings and file transfers run as coroutines of
 * their own beside it. The Comportement switches can refuse the client, silence the answers or
 * ignore media requests.
 */
#include "ClientServeur.hpp"

#include "EnvoiFichier.hpp"
#include "model/LectureJson.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace causoir::essai {

namespace asio = boost::asio;
namespace json = boost::json;
using asio::awaitable;

namespace {

// Errors come back as a value instead of an exception, so a cancelled timer ends pinger quietly.
constexpr auto attendu = asio::as_tuple(asio::use_awaitable);

std::string evenement(const std::string& svc, json::object ev) {
    return enJSON({{"svc", svc}, {"ev", std::move(ev)}});
}

bool jetonAccepte(const json::object& demande, const EtatServeur& etat,
                  const Comportement& comportement) {
    const auto* auth = demande.if_contains("auth");
    return !comportement.refuserJetons && auth && auth->is_object() &&
           etat.appareilConnu(chaine(auth->as_object(), "jeton"));
}

// The first ping leaves after one full period, with number 1. The shared pointer keeps the link
// alive between pings, so the loop ends only by cancelling the timer.
awaitable<void> pinger(std::shared_ptr<Lien> lien, std::chrono::milliseconds periode) {
    asio::steady_timer minuteur(co_await asio::this_coro::executor);
    for (std::int64_t numero = 1;; ++numero) {
        minuteur.expires_after(periode);
        if (auto [erreur] = co_await minuteur.async_wait(attendu); erreur)
            co_return;
        lien->envoyer(enJSON({{"ping", numero}}));
    }
}

void accueillir(Lien& lien, ContexteServeur& contexte) {
    lien.envoyer(enJSON({{"marques", contexte.donnees.marques()}}));
    for (const auto& svc : contexte.donnees.services())
        for (auto& ev : contexte.donnees.accueil(svc))
            lien.envoyer(evenement(svc, std::move(ev)));
}

// The requester's own answers are sent before the broadcast, which reaches it too since it is
// registered: for a "send", it gets "sent" and then "message".
void commander(Lien& lien, ContexteServeur& contexte, const std::string& svc,
               const json::object& cmd) {
    auto reponses = contexte.donnees.repondre(svc, cmd);
    for (auto& ev : reponses.auDemandeur)
        lien.envoyer(evenement(svc, std::move(ev)));
    for (auto& ev : reponses.aTous)
        contexte.clients.diffuser(evenement(svc, std::move(ev)));
}

} // namespace

// contexte is held by reference across suspensions and must outlive the coroutine.
awaitable<void> servirClient(std::shared_ptr<Lien> lien, const json::object& demande,
                             ContexteServeur& contexte, Comportement comportement) {
    if (!jetonAccepte(demande, contexte.etat, comportement)) {
        lien->envoyer(enJSON({{"erreur", comportement.erreurRefus}}));
        // Returning drops this coroutine's hold on the link, so the refusal is first given time to
        // leave.
        co_await lien->vider();
        co_return;
    }
    json::array services;
    for (const auto& svc : contexte.donnees.services())
        services.emplace_back(svc);
    // Registered first: once the client knows it is in, every frame sent to all reaches it.
    contexte.clients.inscrire(lien);
    lien->envoyer(enJSON({{"auth", "ok"}, {"services", std::move(services)}}));
    // A silent server still registers the client and reads its frames, but sends no greeting,
    // pings or answers of its own.
    const bool repond = !comportement.silenceApresAuth;
    if (repond)
        accueillir(*lien, contexte);

    // The completion handler shares ownership of the signal, because the slot must stay valid
    // until pinger has ended, which can be after this coroutine returns.
    auto arretPing = std::make_shared<asio::cancellation_signal>();
    if (repond && comportement.periodePing)
        asio::co_spawn(
            co_await asio::this_coro::executor, pinger(lien, *comportement.periodePing),
            asio::bind_cancellation_slot(arretPing->slot(), [arretPing](std::exception_ptr) {}));

    for (;;) {
        auto trame = co_await lien->lireObjet();
        if (!trame)
            break;
        // Noted before any filtering, so frames left unanswered are recorded too.
        contexte.clients.noter(*trame);
        if (!repond)
            continue;
        // A frame with both a valid command and a "get" is treated as a command; one that fits
        // neither is dropped without an answer.
        const auto* cmd = trame->if_contains("cmd");
        if (const auto* svc = trame->if_contains("svc");
            svc && svc->is_string() && cmd && cmd->is_object()) {
            commander(*lien, contexte, std::string(svc->as_string()), cmd->as_object());
        } else if (const auto* get = trame->if_contains("get");
                   get && get->is_object() && !comportement.fichiersMuets) {
            // A transfer that fails only affects its client, which sees the link go.
            asio::co_spawn(co_await asio::this_coro::executor,
                           envoyerFichier(lien, get->as_object(), contexte.medias, comportement),
                           asio::detached);
        }
    }
    // Without this, pinger would go on holding the link and sending after the client left.
    arretPing->emit(asio::cancellation_type::terminal);
}

} // namespace causoir::essai
