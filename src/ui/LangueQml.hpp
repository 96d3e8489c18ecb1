#pragma once

#include "localization/Langue.hpp"
#include "ui/modeles/AbonnementLangue.hpp"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace causoir {

// The app-wide language choice (Langue::partagee()) for the screens (QML singleton "Langue"):
// kept under "langue" in the application's settings, observable from QML, and fed with the
// system's preferred languages.
//
// Main thread only. One per application; create it after the application object has its name,
// so that the settings are the application's own.
class LangueQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Langue)
    QML_SINGLETON

    // "auto", "fr" or "en".
    Q_PROPERTY(QString choix READ choix WRITE definirChoix NOTIFY choixChanged)

public:
    // Reads the stored choice ("auto" when absent or not one of the three) without writing
    // anything back, and has the choice follow QLocale::uiLanguages() in automatic mode. No
    // default constructor: the QML engine would make one of its own instead of calling create.
    explicit LangueQml(QObject* parent);
    ~LangueQml() override;

    // The application's instance, for the QML engine; it keeps ownership.
    static LangueQml* create(QQmlEngine* moteur, QJSEngine* js);

    QString choix() const;
    // Sets the choice and writes it under "langue", also when it is the current one.
    void definirChoix(const QString& choix);

    // The text to show for a French text under the current choice.
    Q_INVOKABLE QString traduire(const QString& francais) const;

    static constexpr auto cle = "langue";

signals:
    void choixChanged();

private:
    QSettings reglages_;
    // The core tells its observers on the thread that set the choice: always this one.
    AbonnementLangue abonnement_;
    static inline LangueQml* instance_ = nullptr;
};

} // namespace causoir
