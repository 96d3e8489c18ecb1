#include "pairing/StockageTrousseau.hpp"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <qt6keychain/keychain.h>

namespace causoir {

namespace {

using Horloge = std::chrono::steady_clock;

struct Issue {
    bool reussie = false;
    QByteArray donnees;
};

// Starts `job` and waits for it until `echeance`. A job still running then is abandoned: it
// deletes itself if it ever finishes, and its late result reaches nobody.
Issue executer(QKeychain::Job* job, Horloge::time_point echeance) {
    job->setKey(QString::fromUtf8(compteTrousseau.data(), qsizetype(compteTrousseau.size())));
    job->setInsecureFallback(false); // a plain file is never an acceptable place for the token
    job->setAutoDelete(true);

    Issue issue;
    bool finie = false;
    QEventLoop boucle;
    QObject::connect(job, &QKeychain::Job::finished, &boucle, [&](QKeychain::Job* fini) {
        finie = true;
        issue.reussie = fini->error() == QKeychain::NoError;
        if (auto* lecture = qobject_cast<QKeychain::ReadPasswordJob*>(fini))
            issue.donnees = lecture->binaryData();
        boucle.quit();
    });
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(echeance - Horloge::now());
    QTimer::singleShot(std::max(reste, std::chrono::milliseconds(0)), &boucle, &QEventLoop::quit);
    job->start();
    if (!finie) // a back end may finish inside start(), before the loop could see it
        boucle.exec();
    return issue;
}

} // namespace

std::string serviceTrousseau() {
    return std::string(identifiantApplication) + ".ios.serveur";
}

StockageTrousseau::StockageTrousseau(std::string service, std::chrono::milliseconds delai)
    : service_(std::move(service))
    , delai_(delai) {}

std::optional<ConfigServeur> StockageTrousseau::charger() {
    const auto issue = executer(new QKeychain::ReadPasswordJob(QString::fromStdString(service_)),
                                Horloge::now() + delai_);
    if (!issue.reussie)
        return std::nullopt;
    return depuisStocke(std::string_view(issue.donnees.constData(), size_t(issue.donnees.size())));
}

bool StockageTrousseau::enregistrer(const std::optional<ConfigServeur>& config) {
    // Deleting first makes the add the only write: a failed add leaves nothing half-updated.
    const auto echeance = Horloge::now() + delai_;
    executer(new QKeychain::DeletePasswordJob(QString::fromStdString(service_)), echeance);
    if (!config)
        return true;
    auto* ecriture = new QKeychain::WritePasswordJob(QString::fromStdString(service_));
    ecriture->setBinaryData(QByteArray::fromStdString(versStocke(*config)));
    return executer(ecriture, echeance).reussie;
}

void StockageTrousseau::effacer() {
    executer(new QKeychain::DeletePasswordJob(QString::fromStdString(service_)),
             Horloge::now() + delai_);
}

} // namespace causoir
