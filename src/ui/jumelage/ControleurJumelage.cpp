/*
 * Drives pairing through two asynchronous phases. continuer and confirmer each pass through
 * commencer, which takes the busy flag, then lancer runs the phase on the I/O thread and posts its
 * result to finirPreparation or finirJumelage on the main thread. The first stores the
 * verification that confirmer needs; the second consumes it and hands the configuration to the
 * store. Both release the busy flag last, so that its observers find the outcome already in place.
 */
#include "ControleurJumelage.hpp"

#include "RegleContinuer.hpp"
#include "localization/Traduction.hpp"
#include "pairing/PhasesJumelage.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <QPointer>
#include <QSysInfo>
#include <boost/asio/co_spawn.hpp>
#include <exception>

namespace causoir {

namespace {

using boost::asio::awaitable;

// Runs a phase to its end and hands over its result; an exception reaches the completion.
template <class T, class Livrer>
awaitable<void> mener(awaitable<Resultat<T>> phase, Livrer livrer) {
    // The phase and the callback are taken by value, so they live in the coroutine's frame while
    // it is suspended.
    livrer(co_await std::move(phase));
}

// An exception_ptr can only be inspected by rethrowing it; what does not derive from
// std::exception gives "?".
std::string description(const std::exception_ptr& echec) {
    try {
        std::rethrow_exception(echec);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

} // namespace

ControleurJumelage::ControleurJumelage(QObject* parent)
    : QObject(parent) {}

ControleurJumelage::~ControleurJumelage() = default;

// Needs a non-null depot_, which commencer has checked. The QPointer is tested only inside the
// posted function, on the main thread, where this object is destroyed.
template <class T>
void ControleurJumelage::lancer(awaitable<Resultat<T>> phase,
                                void (ControleurJumelage::*suite)(Resultat<T>)) {
    // Made here, on the main thread; the phases' thread only copies and calls it.
    auto livrer = [poster = depot_->poster(), cible = QPointer<ControleurJumelage>(this),
                   suite](Resultat<T> resultat) {
        poster([cible, suite, resultat = std::move(resultat)]() mutable {
            if (cible)
                (cible.data()->*suite)(std::move(resultat));
        });
    };
    // A normal result is delivered by mener; the completion handler delivers only an exception,
    // turned into an error, so that `suite` still runs and releases the busy flag.
    boost::asio::co_spawn(phases_.executeur(), mener(std::move(phase), livrer),
                          [livrer](std::exception_ptr echec) {
                              if (echec)
                                  livrer(ErreurLien::duSysteme(description(echec)));
                          });
}

QString ControleurJumelage::adresseVerifiee() const {
    return verification_ ? enTexte(verification_->adresse) : QString();
}

QString ControleurJumelage::codeVerification() const {
    return verification_ ? enTexte(Jumelage::codeAffiche(verification_->codeVerification))
                         : QString();
}

QString ControleurJumelage::nomParDefaut() const {
    return QSysInfo::machineHostName();
}

bool ControleurJumelage::peutContinuer(const QString& adresse, const QString& code) const {
    // The qualification is needed: the member of the same name would otherwise hide the free
    // function.
    return causoir::peutContinuer(adresse.toStdString(), code.toStdString());
}

void ControleurJumelage::continuer(const QString& adresse, const QString& code) {
    if (!commencer())
        return;
    lancer(Jumelage::preparer(adresse.toStdString(), code.toStdString()),
           &ControleurJumelage::finirPreparation);
}

void ControleurJumelage::confirmer(const QString& nom) {
    if (!verification_ || !commencer())
        return;
    const auto nomEnvoye = nom.isEmpty() ? std::string("iPhone") : nom.toStdString();
    lancer(Jumelage::jumeler(*verification_, nomEnvoye), &ControleurJumelage::finirJumelage);
}

void ControleurJumelage::annuler() {
    // Refusing while a phase runs keeps verification_ in place until finirJumelage clears it.
    if (occupe_)
        return;
    definirVerification(std::nullopt);
    definirErreur(enTexte(traduire("Jumelage annulé : les codes ne correspondaient pas.")));
}

// A refusal changes nothing. After true, the caller must start a phase, since only its end
// releases the busy flag.
bool ControleurJumelage::commencer() {
    if (occupe_ || !depot_)
        return false;
    definirOccupe(true);
    definirErreur({});
    return true;
}

void ControleurJumelage::finirPreparation(Resultat<Jumelage::Verification> resultat) {
    if (resultat)
        definirVerification(*resultat);
    else
        definirErreur(enTexte(resultat.erreur().texte));
    definirOccupe(false);
}

void ControleurJumelage::finirJumelage(Resultat<ConfigServeur> resultat) {
    // Cleared on failure too: another confirmer is then ignored until phase 1 has succeeded again.
    definirVerification(std::nullopt);
    if (!resultat)
        definirErreur(enTexte(resultat.erreur().texte));
    else if (depot_)
        // The root replaces this screen, later: the screen's objects are deleted once control
        // is back in the event loop.
        depot_->adopter(*resultat);
    definirOccupe(false);
}

void ControleurJumelage::definirOccupe(bool occupe) {
    if (occupe_ == occupe)
        return;
    occupe_ = occupe;
    emit occupeChanged();
}

void ControleurJumelage::definirErreur(QString erreur) {
    if (erreur_ == erreur)
        return;
    erreur_ = std::move(erreur);
    emit erreurChanged();
}

void ControleurJumelage::definirVerification(std::optional<Jumelage::Verification> verification) {
    if (verification_ == verification)
        return;
    verification_ = std::move(verification);
    emit verificationChanged();
}

} // namespace causoir
