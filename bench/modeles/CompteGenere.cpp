/*
 * Builds a store filled with made-up conversations by feeding it the same kinds of events a server
 * would send, then prepares further events for the benchmarks to apply themselves. The constructor
 * sends the services first, then one list per service, the marks, and the thread of the first
 * conversation, which it finally opens in the foreground. It also records each conversation's
 * service and raw identifier, and the latest time held. The burst methods only read that record,
 * so they change nothing in the store and their events stay later than its content.
 */
#include "CompteGenere.hpp"

#include <array>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace causoir::bancs {

namespace json = boost::json;

namespace {

// The store's clock is fixed at this instant and every generated time derives from it, so ages do
// not depend on the day of the run.
constexpr std::int64_t maintenant = 1'700'000'000'000;
constexpr std::int64_t minute = 60'000;

constexpr std::array prenoms{"Léa",    "Hugo",    "Camille", "Karim",  "Sophie", "Julien",
                             "Amélie", "Olivier", "Inès",    "Mathis", "Chloé",  "Nadia"};
constexpr std::array noms{"Tremblay", "Gagnon", "Roy",    "Côté",   "Bouchard", "Gauthier",
                          "Morin",    "Lavoie", "Fortin", "Benali", "Pelletier"};
constexpr std::array phrases{
    "On se voit samedi ?",
    "Parfait, merci !",
    "J'arrive dans dix minutes.",
    "As-tu vu le courriel de l'école ?",
    "Bonne idée 😄",
    "Il pleut encore à Québec… on remet la sortie à dimanche si le temps le permet.",
    "Je te rappelle ce soir.",
    "Ha ha, trop drôle 🤣",
    "Je suis dans le métro, je réponds plus tard.",
    "Ok 👍",
};

// Wraps around, so a rank past the end of the table is valid.
template <class Tableau> const char* parmi(const Tableau& tableau, std::size_t rang) {
    return tableau[rang % tableau.size()];
}

// The first name changes at each rank and the last name every 12 ranks: rank 13 gives "Hugo
// Gagnon". The 12 by 11 names give 132 different people, then rank 132 starts again at "Léa
// Tremblay".
std::string nomPersonne(std::size_t rang) {
    return std::string(parmi(prenoms, rang)) + " " + parmi(noms, rang / prenoms.size());
}

Nouvelle evenement(std::string svc, json::object evt) {
    return nouvelle::Evenement{std::move(svc), std::move(evt)};
}

} // namespace

CompteGenere::CompteGenere(int conversations, int messagesFil)
    : depot_(stockage_, {}, {}, [] { return maintenant; }) {
    std::vector<std::string> services;
    for (const Service service : Service::tous())
        services.emplace_back(service.nom());
    depot_.appliquerNouvelle(nouvelle::Branche{services});

    // Indexed like `services` and `Service::tous()`; the three must keep the same order.
    std::vector<json::array> listes(services.size());
    json::array epingles;
    json::object sourdine;
    for (int rang = 0; rang < conversations; ++rang) {
        const auto service = std::size_t(rang) % services.size();
        const auto id = std::to_string(100'000 + rang);
        // Most recent first over about sixty days, two by two at the same time.
        const std::int64_t time = maintenant - std::int64_t(rang / 2) * 17 * minute;
        const bool groupe = rang % 7 == 3;
        listes[service].push_back(
            json::object{{"id", id},
                         {"name", groupe ? std::string("Groupe ") + parmi(noms, std::size_t(rang))
                                         : nomPersonne(std::size_t(rang))},
                         {"preview", parmi(phrases, std::size_t(rang))},
                         {"from_me", rang % 4 == 1},
                         {"time", time},
                         {"unread", rang % 6 == 0},
                         {"group", groupe},
                         {"color", "#3b82f6"},
                         {"large", rang % 97 == 5},
                         {"mentions", rang % 31 == 0 ? 2 : 0}});
        // The marks and the opened conversation use the prefixed identifier, while server events
        // carry the raw one.
        const auto qualifie = std::string(Service::tous()[service].prefixe()) + id;
        // At 10,000 conversations, 200 are pinned and 500 muted. The two never overlap, as ranks
        // ending in 07 or 57 never leave 3 modulo 20. Half the mutes hold 0, the others a deadline
        // the fixed clock never reaches.
        if (rang % 50 == 7)
            epingles.emplace_back(qualifie);
        else if (rang % 20 == 3)
            sourdine[qualifie] = rang % 40 == 3 ? 0 : maintenant + minute;
        convs_.emplace_back(services[service], id);
        plusRecent_ = std::max(plusRecent_, time);
    }
    for (std::size_t service = 0; service < services.size(); ++service)
        depot_.appliquerNouvelle(evenement(
            services[service], {{"ev", "conversations"}, {"items", std::move(listes[service])}}));
    depot_.appliquerNouvelle(nouvelle::Marques{
        {{"epingles", epingles}, {"sourdine", sourdine}, {"cacher_apres_jours", 30}}});

    // The open thread: the newest conversation, a group.
    const auto& [svc, id] = convs_.front();
    json::array messages;
    // Oldest first, one minute apart: with 200 messages, from 200 minutes to one minute before the
    // latest time.
    for (int rang = 0; rang < messagesFil; ++rang)
        messages.push_back(json::object{
            {"id", id + "-" + std::to_string(rang)},
            {"conv", id},
            {"sender", nomPersonne(std::size_t(rang % 5))},
            {"text", parmi(phrases, std::size_t(rang))},
            {"time", plusRecent_ - std::int64_t(messagesFil - rang) * minute},
            {"reactions",
             rang % 12 == 5 ? json::array{json::object{{"emoji", "❤️"}}} : json::array{}}});
    depot_.appliquerNouvelle(
        evenement(svc, {{"ev", "messages"}, {"conv", id}, {"items", std::move(messages)}}));
    ouverte_ = std::string(Service::depuisNom(svc)->prefixe()) + id;
    depot_.premierPlan().definir(true);
    depot_.ouvrirConv(ouverte_);
}

std::vector<Nouvelle> CompteGenere::rafaleMessages(int nombre, int tour) const {
    std::vector<Nouvelle> rafale;
    rafale.reserve(std::size_t(nombre));
    for (int rang = 0; rang < nombre; ++rang) {
        // A stride prime with the count visits conversations all over the list.
        const auto& [svc, conv] =
            convs_[(std::size_t(rang) * 7'919 + std::size_t(tour)) % convs_.size()];
        // Numbers continue across turns of equal size: after 1 to 10,000, turn 1 starts at 10,001.
        // Starting at 1 puts even the first message after the latest time held.
        const auto suite = std::int64_t(tour) * nombre + rang + 1;
        rafale.push_back(evenement(svc, {{"ev", "message"},
                                         {"item",
                                          {{"id", std::to_string(suite)},
                                           {"conv", conv},
                                           {"sender", nomPersonne(std::size_t(rang))},
                                           {"text", parmi(phrases, std::size_t(rang + tour))},
                                           {"time", plusRecent_ + suite * 1'000}}}}));
    }
    return rafale;
}

std::vector<Nouvelle> CompteGenere::rafaleAvatars(int nombre, int tour) const {
    std::vector<Nouvelle> rafale;
    rafale.reserve(std::size_t(nombre));
    for (int rang = 0; rang < nombre; ++rang) {
        // Spreads the events evenly: 2,500 over 10,000 conversations take every fourth one. They
        // are distinct only while `nombre` does not exceed the number of conversations.
        const auto& [svc, conv] = convs_[std::size_t(rang) * convs_.size() / std::size_t(nombre)];
        rafale.push_back(
            evenement(svc, {{"ev", "avatar"},
                            {"conv", conv},
                            {"path", "/medias/avatars/" + conv + "-" + std::to_string(tour)}}));
    }
    return rafale;
}

// The "-n" keeps these identifiers apart from those of the initial thread, and each turn is one
// minute later than the previous one.
Nouvelle CompteGenere::messageOuverte(int tour) const {
    const auto& [svc, conv] = convs_.front();
    return evenement(svc, {{"ev", "message"},
                           {"item",
                            {{"id", conv + "-n" + std::to_string(tour)},
                             {"conv", conv},
                             {"sender", nomPersonne(std::size_t(tour))},
                             {"text", parmi(phrases, std::size_t(tour))},
                             {"time", plusRecent_ + (std::int64_t(tour) + 1) * minute}}}});
}

} // namespace causoir::bancs
