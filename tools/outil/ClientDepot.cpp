/*
 * Runs the store from a command by turning one queue on the calling thread. The secret store and
 * the connection get that queue's poster, so their closures run only during the waits here,
 * including those of the constructor and destructor.
 */
#include "ClientDepot.hpp"

#include "OptionsCommande.hpp"

#include <QStandardPaths>
#include <iostream>

namespace causoir::outil {

namespace {

std::filesystem::path baseCaches() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
}

} // namespace

// The deadline is set once, so reading the configuration uses up part of the time left for later
// waits.
ClientDepot::ClientDepot(Duree attente)
    : limite_(BouclePrincipale::Horloge::now() + attente)
    , stockage_(boucle_.poster())
    , depot_(
          stockage_,
          [this, fabrique = fabriqueConnexionServeur(baseCaches(), boucle_.poster())](
              const ConfigServeur& config, SurNouvelles surNouvelles) {
              auto connexion = fabrique(config, std::move(surNouvelles));
              // Keeps a share of the latest connection for the destructor to end; it is null if
              // the factory made another type.
              connexion_ = std::dynamic_pointer_cast<ConnexionServeur>(connexion);
              return connexion;
          },
          baseCaches()) {
    attendre([this] { return *depot_.configChargee(); });
}

ClientDepot::~ClientDepot() {
    if (!connexion_)
        return;
    // The flag is shared because the callback may still run after the wait has given up and this
    // frame is gone.
    const auto finie = std::make_shared<bool>(false);
    connexion_->terminer([finie] { *finie = true; });
    // Uses a deadline of its own, as limite_ may already have passed.
    boucle_.executerJusqua([&] { return *finie; }, BouclePrincipale::Horloge::now() + finPropre);
}

bool ClientDepot::brancher() {
    if (!depot_.config()->has_value()) {
        std::cerr << "aucune configuration enregistrée\n";
        return false;
    }
    depot_.premierPlan().definir(true);
    depot_.brancher();
    if (attendre([this] { return *depot_.etatLien() == EtatLien::branche; }))
        return true;
    std::cerr << depot_.erreurLien()->value_or("le serveur ne répond pas") << "\n";
    return false;
}

bool ClientDepot::attendre(const std::function<bool()>& condition) {
    return boucle_.executerJusqua(condition, limite_);
}

void ClientDepot::laisserReposer() {
    boucle_.executerJusquAuCalme(calme, limite_);
}

std::optional<ClientDepot::Duree>
attenteDe(const std::map<std::string_view, std::string_view>& options) {
    const auto option = options.find("--attendre");
    if (option == options.end())
        return ClientDepot::attenteParDefaut;
    const auto secondes = entierNaturel(option->second);
    if (!secondes)
        return std::nullopt;
    return std::chrono::seconds(*secondes);
}

} // namespace causoir::outil
