#include "ControleurJumelage.hpp"

#include "RegleContinuer.hpp"
#include "localization/Traduction.hpp"
#include "pairing/PhasesJumelage.hpp"
#include "ui/modeles/TextesConv.hpp"

#include <QSysInfo>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <thread>

namespace causoir {

namespace {

using boost::asio::awaitable;

// Runs a phase to its end and hands over its result, an exception becoming an error with the
// platform's description, so that every phase ends in exactly one delivery.
template <class T, class Livrer>
awaitable<void> mener(awaitable<Resultat<T>> phase, Livrer livrer) {
    std::optional<Resultat<T>> resultat;
    try {
        auto obtenu = co_await std::move(phase);
        resultat.emplace(std::move(obtenu));
    } catch (const std::exception& e) {
        resultat.emplace(ErreurLien::duSysteme(e.what()));
    }
    livrer(std::move(*resultat));
}

} // namespace

// The phases' own thread: the link of a phase lives on its single-threaded executor.
struct ControleurJumelage::Fil {
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> garde{
        io.get_executor()};
    std::thread fil{[this] { io.run(); }};

    ~Fil() {
        io.stop();
        fil.join();
    }

    // Runs the phase there and delivers its result on the main thread to `suite` of `cible`,
    // unless `cible` is gone by then.
    template <class T>
    void lancer(awaitable<Resultat<T>> phase, ControleurJumelage* cible,
                void (ControleurJumelage::*suite)(Resultat<T>)) {
        auto livrer = [cible, suite](Resultat<T> resultat) {
            QMetaObject::invokeMethod(
                cible, [cible, suite, resultat] { (cible->*suite)(resultat); },
                Qt::QueuedConnection);
        };
        boost::asio::co_spawn(io, mener(std::move(phase), std::move(livrer)),
                              boost::asio::detached);
    }
};

ControleurJumelage::ControleurJumelage(QObject* parent)
    : QObject(parent)
    , fil_(std::make_unique<Fil>()) {}

// The thread is joined before the QObject goes, so no result is posted to a dead object.
ControleurJumelage::~ControleurJumelage() = default;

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
    return causoir::peutContinuer(adresse.toStdString(), code.toStdString());
}

void ControleurJumelage::continuer(const QString& adresse, const QString& code) {
    if (occupe_)
        return;
    commencer();
    fil_->lancer(Jumelage::preparer(adresse.toStdString(), code.toStdString()), this,
                 &ControleurJumelage::finirPreparation);
}

void ControleurJumelage::confirmer(const QString& nom) {
    if (occupe_ || !verification_)
        return;
    commencer();
    const auto nomEnvoye = nom.isEmpty() ? std::string("iPhone") : nom.toStdString();
    fil_->lancer(Jumelage::jumeler(*verification_, nomEnvoye), this,
                 &ControleurJumelage::finirJumelage);
}

void ControleurJumelage::annuler() {
    if (occupe_)
        return;
    definirVerification(std::nullopt);
    definirErreur(enTexte(traduire("Jumelage annulé : les codes ne correspondaient pas.")));
}

void ControleurJumelage::commencer() {
    definirOccupe(true);
    definirErreur({});
}

void ControleurJumelage::finirPreparation(Resultat<Jumelage::Verification> resultat) {
    if (resultat)
        definirVerification(*resultat);
    else
        definirErreur(enTexte(resultat.erreur().texte));
    definirOccupe(false);
}

void ControleurJumelage::finirJumelage(Resultat<ConfigServeur> resultat) {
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
