/*
 * Sets up the bench shared by the connection tests: connections talk to a real test server and
 * hand their batches of news to one main loop, which the test thread runs. A posted closure runs
 * only while the test waits in attendre or executerPendant, so the test's own variables and the
 * list of news need no lock. What the client reports is read from that list, and what the server
 * received is read from its recorded frames.
 */
#pragma once

#include "RepertoireTemporaire.hpp"
#include "ServeurTest.hpp"
#include "connection/BouclePrincipale.hpp"
#include "connection/ConnexionServeur.hpp"
#include "localization/LangueTemporaire.hpp"
#include "support/DelaisCourts.hpp"

#include <gtest/gtest.h>

namespace causoir {

using namespace std::chrono_literals;

// A test server, the test's main thread, a caches directory, and what the connections
// reported, in order. Each connection is ended and waited for when the test ends.
class BancConnexion : public ::testing::Test {
protected:
    // The destructor's body runs before any member is destroyed, so the loop, the server and the
    // list of news still exist while the connections close. Waiting for each one matters because
    // its closure writes to a local variable and its news handler uses this object.
    ~BancConnexion() override {
        for (auto& connexion : connexions_) {
            bool finie = false;
            connexion->terminer([&] { finie = true; });
            EXPECT_TRUE(attendre([&] { return finie; }));
        }
    }

    // Each call registers the device with the server's state and puts what that returns in the
    // configuration, so a test can take a fresh one and alter a single field.
    ConfigServeur configuration() {
        return {serveur.adresse(), serveur.empreinte(), serveur.etat().enregistrerAppareil("Essai"),
                "Essai"};
    }

    // Returns the connection without starting it. The bench keeps a shared copy, so a test may
    // drop the returned pointer and the connection still lives until the destructor ends it.
    std::shared_ptr<ConnexionServeur> creer(ConfigServeur config,
                                            DelaisConnexion delais = delaisCourts()) {
        auto connexion = std::make_shared<ConnexionServeur>(
            std::move(config), caches.chemin(), principale.poster(),
            [this](std::vector<Nouvelle> lot) { recevoir(std::move(lot)); }, delais);
        connexions_.push_back(connexion);
        return connexion;
    }

    // A started connection, once it reported branche.
    std::shared_ptr<ConnexionServeur> brancher(DelaisConnexion delais = delaisCourts()) {
        auto connexion = creer(configuration(), delais);
        // Counted before the start so that a second call in the same test waits for its own link:
        // with one Branche already listed, it waits for two.
        const auto avant = compter<nouvelle::Branche>();
        connexion->demarrer();
        EXPECT_TRUE(attendre([&] { return compter<nouvelle::Branche>() > avant; }));
        return connexion;
    }

    // Counts only the news the loop has already delivered, over the whole test and all its
    // connections.
    template <class Genre> std::size_t compter() const {
        return std::size_t(std::count_if(nouvelles.begin(), nouvelles.end(), [](const auto& n) {
            return std::holds_alternative<Genre>(n);
        }));
    }

    bool attendre(const std::function<bool()>& condition) {
        return principale.executerJusqua(condition, BouclePrincipale::Horloge::now() + patience);
    }

    // Runs whatever arrives during `duree`.
    void executerPendant(BouclePrincipale::Horloge::duration duree) {
        // The condition never holds, so the wait lasts the full duration.
        principale.executerJusqua([] { return false; }, BouclePrincipale::Horloge::now() + duree);
    }

    void recevoir(std::vector<Nouvelle> lot) {
        // Appending joins the batches: their limits are lost, the order of the news stays.
        std::ranges::move(lot, std::back_inserter(nouvelles));
    }

    // The frames the server received that hold `cle` at their top level.
    std::vector<boost::json::object> recues(std::string_view cle) {
        std::vector<boost::json::object> choisies;
        for (auto& trame : serveur.clients().trames())
            if (trame.contains(cle))
                choisies.push_back(std::move(trame));
        return choisies;
    }

    // Passes at nombre frames or more, so a test that needs an exact number checks recues
    // afterwards. The main loop is not run by this wait.
    bool attendreRecues(std::string_view cle, std::size_t nombre) {
        return serveur.clients().attendre(
            [&](const auto& trames) {
                return std::size_t(std::count_if(trames.begin(), trames.end(), [&](const auto& t) {
                           return t.contains(cle);
                       })) >= nombre;
            },
            patience);
    }

    // The callback form of fichier, waited for on the test's main thread.
    std::optional<std::filesystem::path> fichier(ConnexionServeur& connexion, std::string chemin) {
        // A flag apart from the result, because an empty optional is a valid answer and must not
        // be taken for no answer yet.
        bool fini = false;
        std::optional<std::filesystem::path> local;
        connexion.fichier(std::move(chemin), [&](auto resultat) {
            local = std::move(resultat);
            fini = true;
        });
        EXPECT_TRUE(attendre([&] { return fini; }));
        return local;
    }

    // The tests compare messages word for word, so the language is fixed to French.
    LangueTemporaire francais{"fr"};
    essai::ServeurTest serveur{{}};
    BouclePrincipale principale;
    RepertoireTemporaire caches;
    std::vector<Nouvelle> nouvelles;

private:
    // Declared last, hence destroyed first, while the loop, the server and the cache directory
    // still exist.
    std::vector<std::shared_ptr<ConnexionServeur>> connexions_;
};

} // namespace causoir
