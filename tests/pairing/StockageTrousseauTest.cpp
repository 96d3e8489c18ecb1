#include "support/TrousseauAttendu.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

namespace causoir {
namespace {

const ConfigServeur configDelicate{
    "serveur.maison:47800",
    "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "jeton \"cit\u00e9\" \\ / \U0001F511",
    "T\u00e9l\u00e9phone d'\u00c9lo\u00efse \U0001F468\u200D\U0001F469\u200D\U0001F467",
};
const ConfigServeur configSimple{"[::1]:9000", "ab", "autre-jeton", "Tablette"};

QString enQString(std::string_view texte) {
    return QString::fromUtf8(texte.data(), qsizetype(texte.size()));
}

// Each test owns its item, so tests running side by side never meet, and the user's own
// configuration is never touched even outside the private keyring of the test scripts.
class StockageTrousseauTest : public ::testing::Test {
protected:
    StockageTrousseauTest()
        : service_(serviceTrousseau() + ".test." +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())
        , stockage_(service_) {}

    void SetUp() override { stockage_.effacer(); }
    void TearDown() override { stockage_.effacer(); }

    // Writes raw data under the item's key, as another writer could have left it.
    void ecrireBrut(const QByteArray& donnees) {
        auto* job = new QKeychain::WritePasswordJob(enQString(service_));
        job->setKey(enQString(compteTrousseau));
        job->setBinaryData(donnees);
        QEventLoop boucle;
        // The job deletes itself once finished, possibly before the loop returns: its outcome
        // is read while it still exists.
        QKeychain::Error erreur = QKeychain::OtherError;
        QString texte;
        QObject::connect(job, &QKeychain::Job::finished, &boucle, [&](QKeychain::Job* fini) {
            erreur = fini->error();
            texte = fini->errorString();
            boucle.quit();
        });
        job->start();
        boucle.exec();
        ASSERT_EQ(erreur, QKeychain::NoError) << texte.toStdString();
    }

    // Items of the Secret Service under this test's key; the attribute names are those that
    // the keychain library gives its items on this platform.
    qsizetype nombreElements() {
        qDBusRegisterMetaType<QMap<QString, QString>>();
        auto appel =
            QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                           "org.freedesktop.Secret.Service", "SearchItems");
        const QMap<QString, QString> attributs{{"server", enQString(service_)},
                                               {"user", enQString(compteTrousseau)}};
        appel << QVariant::fromValue(attributs);
        const auto reponse = QDBusConnection::sessionBus().call(appel);
        EXPECT_EQ(reponse.type(), QDBusMessage::ReplyMessage)
            << reponse.errorMessage().toStdString();
        qsizetype nombre = 0;
        for (const auto& liste : reponse.arguments()) // unlocked items, then locked ones
            nombre += qdbus_cast<QList<QDBusObjectPath>>(liste).size();
        return nombre;
    }

    std::string service_;
    TrousseauAttendu stockage_;
};

TEST_F(StockageTrousseauTest, aller_retour) {
    EXPECT_EQ(stockage_.charger(), std::nullopt);
    ASSERT_TRUE(stockage_.enregistrer(configDelicate));
    EXPECT_EQ(stockage_.charger(), configDelicate);
    EXPECT_EQ(TrousseauAttendu(service_).charger(), configDelicate);
}

TEST_F(StockageTrousseauTest, element_mal_forme_se_lit_comme_rien) {
    const QByteArray cas[] = {
        R"({"adresse":"a","empreinte":"e","jeton":"j"})",
        R"({"adresse":"a","empreinte":"e","jeton":42,"nom":"n"})",
        "pas du JSON",
        "",
    };
    for (const auto& donnees : cas) {
        ecrireBrut(donnees);
        EXPECT_EQ(stockage_.charger(), std::nullopt) << donnees.toStdString();
    }
}

TEST_F(StockageTrousseauTest, deux_enregistrements_laissent_un_seul_element) {
    ASSERT_TRUE(stockage_.enregistrer(configDelicate));
    ASSERT_TRUE(stockage_.enregistrer(configSimple));
    EXPECT_EQ(nombreElements(), 1);
    EXPECT_EQ(stockage_.charger(), configSimple);
}

TEST_F(StockageTrousseauTest, enregistrer_rien_supprime_seulement) {
    EXPECT_TRUE(stockage_.enregistrer(std::nullopt));
    EXPECT_EQ(nombreElements(), 0);

    ASSERT_TRUE(stockage_.enregistrer(configSimple));
    EXPECT_TRUE(stockage_.enregistrer(std::nullopt));
    EXPECT_EQ(stockage_.charger(), std::nullopt);
    EXPECT_EQ(nombreElements(), 0);
}

TEST_F(StockageTrousseauTest, effacer_puis_charger_donne_rien) {
    ASSERT_TRUE(stockage_.enregistrer(configSimple));
    stockage_.effacer();
    EXPECT_EQ(stockage_.charger(), std::nullopt);
    stockage_.effacer(); // nothing left to delete: still fine
    EXPECT_EQ(stockage_.charger(), std::nullopt);
}

// Asked one after the other without waiting, the operations take effect and answer in that
// order, each answer after the call that asked, through the owner's loop.
TEST_F(StockageTrousseauTest, operations_dans_l_ordre_demande) {
    auto& stockage = stockage_.stockage();
    std::vector<std::string> reponses;
    const auto enregistree = [&](bool reussi) { reponses.push_back(reussi ? "stockée" : "échec"); };
    const auto lue = [&](const std::optional<ConfigServeur>& config) {
        reponses.push_back(!config ? "rien" : config == configDelicate ? "délicate" : "simple");
    };
    stockage.enregistrer(configDelicate, enregistree);
    stockage.charger(lue);
    stockage.effacer([&] { reponses.push_back("effacée"); });
    stockage.charger(lue);
    stockage.enregistrer(configSimple, enregistree);
    stockage.charger(lue);
    EXPECT_TRUE(reponses.empty());

    const std::vector<std::string> attendues{"stockée", "délicate", "effacée",
                                             "rien",    "stockée",  "simple"};
    stockage_.boucle().executerJusqua([&] { return reponses.size() == attendues.size(); },
                                      BouclePrincipale::Horloge::now() + std::chrono::seconds(20));
    EXPECT_EQ(reponses, attendues);
}

// Quitting right after a pairing keeps it: the store's end waits for what was asked of it.
TEST_F(StockageTrousseauTest, la_fin_attend_ce_qui_est_demande) {
    {
        BouclePrincipale boucle;
        StockageTrousseau(boucle.poster(), service_).enregistrer(configSimple);
    }
    EXPECT_EQ(stockage_.charger(), configSimple);
}

} // namespace
} // namespace causoir
