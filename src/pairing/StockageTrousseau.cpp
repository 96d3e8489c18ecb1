#include "pairing/StockageTrousseau.hpp"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <future>
#include <qt6keychain/keychain.h>
#include <utility>

namespace causoir {

namespace {

using Horloge = std::chrono::steady_clock;

struct Issue {
    bool reussie = false;
    QByteArray donnees;
};

// Starts `job` and hands its issue to `suite` once: when it finishes, or as a failure at
// `echeance`. A job still running then is abandoned: it deletes itself if it ever finishes, and
// its late issue reaches nobody. On the thread whose event loop drives the job.
void lancer(QKeychain::Job* job, Horloge::time_point echeance, std::function<void(Issue)> suite) {
    job->setKey(QString::fromUtf8(compteTrousseau.data(), qsizetype(compteTrousseau.size())));
    job->setInsecureFallback(false); // a plain file is never an acceptable place for the token
    job->setAutoDelete(true);
    const auto rendre =
        [attendue = std::make_shared<std::function<void(Issue)>>(std::move(suite))](Issue issue) {
            if (const auto premiere = std::exchange(*attendue, nullptr))
                premiere(std::move(issue));
        };
    QObject::connect(job, &QKeychain::Job::finished, job, [rendre](QKeychain::Job* fini) {
        Issue issue{.reussie = fini->error() == QKeychain::NoError, .donnees = {}};
        if (auto* lecture = qobject_cast<QKeychain::ReadPasswordJob*>(fini))
            issue.donnees = lecture->binaryData();
        rendre(std::move(issue));
    });
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(echeance - Horloge::now());
    QTimer::singleShot(std::max(reste, std::chrono::milliseconds(0)), job,
                       [rendre] { rendre({}); });
    job->start(); // a back end may finish inside start()
}

// The secret store's one thread in the process: the operations of every StockageTrousseau
// wait there in the order asked and run one at a time, driven by that thread's event loop, so
// no caller's thread ever waits for the secret store. One for the whole process, since the
// platform's library keeps its connection on the thread that first used it. It belongs to the
// application object, whose end stops it.
class Ouvrier : public QObject {
public:
    // Runs on the thread and calls `finie` there once it is over.
    using Operation = std::function<void(std::function<void()> finie)>;

    // Main thread only.
    static Ouvrier& partage() {
        static QPointer<Ouvrier> instance;
        if (!instance)
            instance = new Ouvrier(QCoreApplication::instance());
        return *instance;
    }

    // Every StockageTrousseau is gone by now, each having waited for what it asked.
    ~Ouvrier() override {
        execution_.quit();
        execution_.wait();
    }

    Ouvrier(const Ouvrier&) = delete;
    Ouvrier& operator=(const Ouvrier&) = delete;

    // From the main thread.
    void ajouter(Operation operation) {
        QMetaObject::invokeMethod(
            &contexte_,
            [this, operation = std::move(operation)]() mutable {
                attente_.push_back(std::move(operation));
                if (!occupe_)
                    suivante();
            },
            Qt::QueuedConnection);
    }

    // Waits until everything asked so far has run.
    void attendre() {
        std::promise<void> fin;
        ajouter([&fin](std::function<void()> finie) {
            fin.set_value();
            finie();
        });
        fin.get_future().wait();
    }

private:
    explicit Ouvrier(QObject* application)
        : QObject(application) {
        contexte_.moveToThread(&execution_);
        execution_.start();
    }

    // On the thread.
    void suivante() {
        occupe_ = !attente_.empty();
        if (!occupe_)
            return;
        auto operation = std::move(attente_.front());
        attente_.pop_front();
        operation([this] { suivante(); });
    }

    QThread execution_;
    QObject contexte_; // lives on the thread; what is queued for it runs there
    std::deque<Operation> attente_;
    bool occupe_ = false;
};

} // namespace

std::string serviceTrousseau() {
    return std::string(identifiantApplication) + ".ios.serveur";
}

StockageTrousseau::StockageTrousseau(PosterReponses poster, std::string service,
                                     std::chrono::milliseconds delai)
    : poster_(std::move(poster))
    , service_(std::move(service))
    , delai_(delai) {}

StockageTrousseau::~StockageTrousseau() {
    Ouvrier::partage().attendre();
}

void StockageTrousseau::charger(SuiteCharger suite) {
    Ouvrier::partage().ajouter([service = QString::fromStdString(service_), delai = delai_,
                                poster = poster_,
                                suite = std::move(suite)](std::function<void()> finie) {
        lancer(new QKeychain::ReadPasswordJob(service), Horloge::now() + delai,
               [poster, suite, finie](Issue issue) {
                   std::optional<ConfigServeur> config;
                   if (issue.reussie)
                       config = depuisStocke(std::string_view(issue.donnees.constData(),
                                                              size_t(issue.donnees.size())));
                   poster([suite, config = std::move(config)] { suite(config); });
                   finie();
               });
    });
}

void StockageTrousseau::enregistrer(const std::optional<ConfigServeur>& config,
                                    SuiteEnregistrer suite) {
    std::optional<QByteArray> donnees;
    if (config)
        donnees = QByteArray::fromStdString(versStocke(*config));
    const auto repondre = [poster = poster_, suite = std::move(suite)](bool reussi) {
        if (suite)
            poster([suite, reussi] { suite(reussi); });
    };
    Ouvrier::partage().ajouter([service = QString::fromStdString(service_), delai = delai_,
                                donnees = std::move(donnees),
                                repondre](std::function<void()> finie) {
        // Deleting first makes the add the only write: a failed add leaves nothing half-updated.
        const auto echeance = Horloge::now() + delai;
        lancer(new QKeychain::DeletePasswordJob(service), echeance,
               [service, echeance, donnees, repondre, finie](Issue) {
                   if (!donnees) {
                       repondre(true);
                       finie();
                       return;
                   }
                   auto* ecriture = new QKeychain::WritePasswordJob(service);
                   ecriture->setBinaryData(*donnees);
                   lancer(ecriture, echeance, [repondre, finie](Issue issue) {
                       repondre(issue.reussie);
                       finie();
                   });
               });
    });
}

void StockageTrousseau::effacer(SuiteEffacer suite) {
    Ouvrier::partage().ajouter([service = QString::fromStdString(service_), delai = delai_,
                                poster = poster_,
                                suite = std::move(suite)](std::function<void()> finie) {
        lancer(new QKeychain::DeletePasswordJob(service), Horloge::now() + delai,
               [poster, suite, finie](Issue) {
                   if (suite)
                       poster(suite);
                   finie();
               });
    });
}

} // namespace causoir
