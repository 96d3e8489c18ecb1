/*
 * Carries the store to QML and the screens' requests back to it. When a store field changes, its
 * observer emits the matching signal; QML then reads the property again, and the getter converts
 * the field's current value to Qt types. No value is cached here, so a getter is right even before
 * its signal has gone out.
 */
#include "DepotQml.hpp"

#include "ui/modeles/TextesConv.hpp"

namespace causoir {

namespace {

QVariantMap enTable(const std::map<std::string, std::string>& table) {
    QVariantMap resultat;
    for (const auto& [cle, valeur] : table)
        resultat.insert(enTexte(cle), enTexte(valeur));
    return resultat;
}

} // namespace

DepotQml::DepotQml(Depot& depot, StockageConfig& stockage, Poster poster, QObject* parent)
    : QObject(parent)
    , SingletonApplication(this)
    , depot_(depot)
    , stockage_(stockage)
    , poster_(std::move(poster)) {
    // The returned Abonnement has to be kept: dropping it would unregister the callback at once.
    // The callbacks capture this, and end when abonnements_ is destroyed with the object.
    const auto relayer = [this](const auto& champ, auto signal) {
        abonnements_.push_back(champ.observer([this, signal] { emit(this->*signal)(); }));
    };
    relayer(depot_.configChargee(), &DepotQml::configChargeeChanged);
    // One signal serves three properties, apparie, adresse and nomAppareil, which are all derived
    // from the configuration.
    relayer(depot_.config(), &DepotQml::configChanged);
    relayer(depot_.etatLien(), &DepotQml::etatLienChanged);
    relayer(depot_.erreurLien(), &DepotQml::erreurLienChanged);
    relayer(depot_.services(), &DepotQml::servicesChanged);
    // The visible list depends on both the services present and the user's order, so either field
    // announces it; when both change, the signal goes out twice.
    relayer(depot_.services(), &DepotQml::servicesVisiblesChanged);
    relayer(depot_.ordreServices(), &DepotQml::servicesVisiblesChanged);
    relayer(depot_.etats(), &DepotQml::etatsChanged);
    relayer(depot_.comptes(), &DepotQml::comptesChanged);
    relayer(depot_.premierPlan(), &DepotQml::premierPlanChanged);
    relayer(depot_.erreur(), &DepotQml::erreurChanged);
    relayer(depot_.marquesRecues(), &DepotQml::marquesRecuesChanged);
}

bool DepotQml::configChargee() const {
    return *depot_.configChargee();
}

bool DepotQml::apparie() const {
    return depot_.config()->has_value();
}

QString DepotQml::adresse() const {
    const auto& config = *depot_.config();
    // Without a configuration the text is empty; apparie is what tells the two states apart.
    return config ? enTexte(config->adresse) : QString();
}

QString DepotQml::nomAppareil() const {
    const auto& config = *depot_.config();
    return config ? enTexte(config->nom) : QString();
}

QString DepotQml::etatLien() const {
    // With no default case, a compiler can warn when an enumerator is added and not handled; the
    // return after the switch covers a value outside the enumeration.
    switch (*depot_.etatLien()) {
    case EtatLien::aucun:
        return QStringLiteral("aucun");
    case EtatLien::connexion:
        return QStringLiteral("connexion");
    case EtatLien::reconnexion:
        return QStringLiteral("reconnexion");
    case EtatLien::branche:
        return QStringLiteral("branche");
    }
    return QStringLiteral("aucun");
}

QString DepotQml::erreurLien() const {
    // No error and an error with an empty text look the same to QML.
    return enTexte(depot_.erreurLien()->value_or(std::string()));
}

QStringList DepotQml::services() const {
    QStringList resultat;
    for (const auto& service : *depot_.services())
        resultat.append(enTexte(service));
    return resultat;
}

QVariantList DepotQml::servicesVisibles() const {
    QVariantList resultat;
    for (const Service service : depot_.servicesVisibles())
        resultat.append(QVariantMap{{QStringLiteral("nom"), enTexte(service.nom())},
                                    {QStringLiteral("titre"), enTexte(service.titre())}});
    return resultat;
}

QVariantMap DepotQml::etats() const {
    return enTable(*depot_.etats());
}

QVariantMap DepotQml::comptes() const {
    return enTable(*depot_.comptes());
}

bool DepotQml::premierPlan() const {
    return *depot_.premierPlan();
}

QString DepotQml::erreur() const {
    return enTexte(depot_.erreur()->value_or(std::string()));
}

bool DepotQml::marquesRecues() const {
    return *depot_.marquesRecues();
}

void DepotQml::brancher() {
    depot_.brancher();
}

void DepotQml::debrancher() {
    depot_.debrancher();
}

void DepotQml::oublier() {
    depot_.oublier();
}

void DepotQml::effacerErreur() {
    // Goes through the field, so the observer set up in the constructor emits erreurChanged and
    // QML reads an empty text.
    depot_.erreur().definir(std::nullopt);
}

void DepotQml::adopter(const ConfigServeur& config) {
    stockage_.enregistrer(config);
    // The new configuration is in the store before brancher is called; the other way round, the
    // call would be made with the former one still in place.
    depot_.config().definir(config);
    depot_.brancher();
}

} // namespace causoir
