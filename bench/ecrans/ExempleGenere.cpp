/*
 * Builds a JSON tree of services, conversations and messages, then writes it beside a copy of the
 * shipped media. ecrireExemple deals ranks out to the services in turn, conversation turns a rank
 * into one conversation, and rank 0 gets its long thread from messagesFil. Names, colours,
 * pictures and flags follow from the rank by modulo; the thread's senders and texts come from a
 * generator with a fixed seed, so a change in the order of draws changes the data.
 */
#include "ExempleGenere.hpp"

#include "ServeurTest.hpp"
#include "model/LectureJson.hpp"

#include <algorithm>
#include <array>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <fstream>
#include <random>
#include <string>

namespace causoir::bancs {

namespace json = boost::json;

namespace {

constexpr std::array prenoms{"Léa",    "Hugo",    "Camille", "Karim",  "Sophie", "Julien",
                             "Amélie", "Olivier", "Inès",    "Mathis", "Chloé",  "Nadia"};
constexpr std::array noms{"Tremblay", "Gagnon", "Roy",    "Côté",   "Bouchard", "Gauthier",
                          "Morin",    "Lavoie", "Fortin", "Benali", "Pelletier"};
// Lengths differ on purpose of varied row heights. An entry split over two source lines is one
// literal: a comma between its halves would make two.
constexpr std::array phrases{
    "On se voit samedi ?",
    "Parfait, merci !",
    "J'arrive dans dix minutes.",
    "As-tu vu le courriel de l'école ?",
    "Bonne idée 😄",
    "Il pleut encore à Québec… on remet la sortie à dimanche si le temps le permet.",
    "Je te rappelle ce soir.",
    "Tu as besoin de quelque chose à l'épicerie ? Je passe au marché en revenant du travail, "
    "dis-moi vite.",
    "Ha ha, trop drôle 🤣",
    "Je suis dans le métro, je réponds plus tard.",
    "Pour le chalet : on part vendredi vers 17 h, chacun apporte ses draps, et on partage "
    "l'essence à parts égales. Julien s'occupe de la clé, Sophie du souper du samedi.",
    "Ok 👍",
};
constexpr std::array avatars{"famille", "julien",   "karim",  "lea",
                             "maman",   "quartier", "sophie", "velo"};
constexpr std::array images{"lac", "gateau", "coucher"};
constexpr std::array couleurs{"3b82f6", "f59e0b", "16a34a", "db2777", "7c3aed", "0891b2"};
constexpr std::array services{"signal", "whatsapp", "messenger"};
constexpr std::int64_t minutesParJour = 24 * 60;

// The first name changes at each rank, the family name every 12: rank 13 gives Hugo Gagnon. The 12
// by 11 pairs repeat from rank 132.
std::string nomPersonne(std::size_t rang) {
    return std::string(prenoms[rang % prenoms.size()]) + " " +
           noms[(rang / prenoms.size()) % noms.size()];
}

// A text of one to three sentences; long ones wrap over several lines in a bubble.
std::string texteAuHasard(std::mt19937& hasard) {
    std::string texte = phrases[hasard() % phrases.size()];
    // Two in three are one sentence, the others two or three.
    const auto autres = std::max(0, int(hasard() % 6) - 3);
    // A draw of 0 to 3 adds nothing, 4 adds one sentence and 5 adds two. The draw becomes an int
    // before 3 is taken off, as an unsigned one would wrap around.
    for (int rang = 0; rang < autres; ++rang)
        texte += std::string(" ") + phrases[hasard() % phrases.size()];
    return texte;
}

// Oldest first over about sixty days; runs of one sender, the user's among them.
json::array messagesFil(const std::string& id, int nombre) {
    // The standard fixes this generator's sequence; plain modulo keeps the data the same across
    // standard libraries, which a distribution would not.
    std::mt19937 hasard(7);
    // In minutes: 2,000 messages over 86,400 minutes are 43 apart. The floor of 1 keeps ages
    // distinct when there are more messages than minutes.
    const std::int64_t ecart = std::max<std::int64_t>(1, 60 * minutesParJour / nombre);
    json::array messages;
    std::size_t expediteur = 0;
    for (int rang = 0; rang < nombre; ++rang) {
        // The sender holds until a draw divisible by three, which may pick the same one again. Of
        // the five values, 4 stands for the user.
        if (hasard() % 3 == 0)
            expediteur = hasard() % 5;
        const bool deMoi = expediteur == 4;
        const auto idMessage = id + "-" + std::to_string(rang);
        // Age counts back from the newest, which gets 1; the oldest of 2,000 gets 1 + 1,999 × 43 =
        // 85,958, still within the sixty days.
        json::object message{{"id", idMessage},
                             {"age", 1 + (nombre - 1 - rang) * ecart},
                             {"text", texteAuHasard(hasard)}};
        if (deMoi) {
            message["from_me"] = true;
            message["status"] = "READ";
        } else {
            message["sender"] = nomPersonne(expediteur);
        }
        // Ranks 17, 57, 97 and so on carry a picture. As 40 is not a multiple of 3, they go
        // through all three images in turn: coucher, lac, gateau.
        if (rang % 40 == 17) {
            const auto image = images[std::size_t(rang) % images.size()];
            message["attachments"] = json::array{
                json::object{{"media_id", idMessage + "-p"},
                             {"key", idMessage + "-k"},
                             {"mime", "image/png"},
                             {"name", std::string(image) + ".png"},
                             {"w", 160},
                             {"h", 120},
                             {"chemin", "/medias/pieces/" + std::string(image) + ".png"}}};
            // Every other picture, from rank 17, comes without words. Its text was drawn all the
            // same, so the sequence of draws does not depend on this.
            if (rang % 80 == 17)
                message["text"] = "";
        }
        if (rang % 12 == 5)
            message["reactions"] = json::array{json::object{{"emoji", "❤️"}},
                                               json::object{{"emoji", "😂"}, {"from_me", true}}};
        messages.push_back(std::move(message));
    }
    return messages;
}

// The id of rank 0 must stay in step with convFil, which is the same number behind the client's
// prefix. Groups are ranks 0, 3, 10, 17 and so on.
json::object conversation(int rang, int messagesDuFil) {
    const auto id = std::to_string(700000 + rang);
    const bool groupe = rang == 0 || rang % 7 == 3;
    const auto nom = rang == 0 ? std::string("Club de randonnée")
                     : groupe  ? std::string("Groupe ") + noms[std::size_t(rang) % noms.size()]
                               : nomPersonne(std::size_t(rang));
    json::object conv{{"id", id},
                      {"name", nom},
                      {"color", couleurs[std::size_t(rang) % couleurs.size()]},
                      {"group", groupe},
                      {"unread", rang % 6 == 0}};
    // Ranks 2, 6, 10 and so on have a picture. Dividing by 4 first gives them successive names;
    // the bare rank modulo 8 would only ever reach two of the eight.
    if (rang % 4 == 2)
        conv["avatar"] = "/medias/avatars/" +
                         std::string(avatars[std::size_t(rang / 4) % avatars.size()]) + ".png";
    if (rang == 0) {
        conv["messages"] = messagesFil(id, messagesDuFil);
        return conv;
    }
    const bool deMoi = rang % 4 == 1;
    // Age grows by five minutes a rank: 7 for rank 1, 12 for rank 2. The long thread's newest
    // message has age 1, so rank 0 stays the most recent.
    json::object dernier{{"id", id + "-1"},
                         {"text", phrases[std::size_t(rang) % phrases.size()]},
                         {"age", 2 + std::int64_t(rang) * 5},
                         {"from_me", deMoi}};
    if (deMoi)
        dernier["status"] = "DELIVERED";
    else
        dernier["sender"] = nom;
    conv["messages"] = json::array{std::move(dernier)};
    return conv;
}

} // namespace

// Dealing by rank keeps each service's list newest first and the sizes within one of each other:
// 5,000 conversations give 1,667, 1,667 and 1,666.
void ecrireExemple(const std::filesystem::path& dossier, int conversations, int messagesFil) {
    std::array<json::array, services.size()> parService;
    for (int rang = 0; rang < conversations; ++rang)
        parService[std::size_t(rang) % services.size()].push_back(conversation(rang, messagesFil));
    json::array listeServices;
    for (std::size_t rang = 0; rang < services.size(); ++rang)
        listeServices.push_back(json::object{{"nom", services[rang]},
                                             {"compte", {{"name", "Camille Roy"}}},
                                             {"conversations", std::move(parService[rang])}});
    const json::object racine{{"marques",
                               {{"cacher_apres_jours", 60},
                                {"ordre_services", json::array(services.begin(), services.end())}}},
                              {"services", std::move(listeServices)}};

    // Must come first: opening the output stream does not create missing folders.
    std::filesystem::create_directories(dossier);
    std::ofstream(dossier / "exemple.json") << enJSON(racine);
    // Throws when a file to copy already exists in the destination, so `dossier` should not hold a
    // medias folder from an earlier call.
    std::filesystem::copy(essai::ServeurTest::repertoireExemple / "medias", dossier / "medias",
                          std::filesystem::copy_options::recursive);
}

} // namespace causoir::bancs
