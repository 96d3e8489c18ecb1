/*
 * Offers text and date formatting to QML by wrapping the namespace's own functions: a QString goes
 * in as UTF-8 and the result comes back as a QString. Language and, for dates, the system's
 * Reperes are fetched at each call, so a text already on screen changes only when QML calls again.
 */
#include "FormatsQml.hpp"

#include "jumelage/RegleContinuer.hpp"
#include "localization/Langue.hpp"
#include "ui/formats/CouleurHex.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/formats/Initiales.hpp"
#include "ui/formats/Typographie.hpp"
#include "ui/formats/Version.hpp"

#include <QColor>
#include <algorithm>

namespace causoir {

QString FormatsQml::localeAffichage() const {
    // The causoir:: prefix is needed here and below: inside the class, the bare name would find
    // the member itself.
    return QString::fromStdString(causoir::localeAffichage(Langue::partagee()));
}

QString FormatsQml::dateLigne(qint64 temps) const {
    return QString::fromStdString(
        causoir::dateLigne(temps, Langue::partagee(), Reperes::systeme()));
}

QString FormatsQml::heureMessage(qint64 temps) const {
    return QString::fromStdString(
        causoir::heureMessage(temps, Langue::partagee(), Reperes::systeme()));
}

QString FormatsQml::jourSeparateur(qint64 temps) const {
    return QString::fromStdString(
        causoir::jourSeparateur(temps, Langue::partagee(), Reperes::systeme()));
}

QVariant FormatsQml::couleurHex(const QString& texte) const {
    const auto couleur = causoir::couleurHex(texte.toStdString());
    // A text that gives no colour yields an invalid QVariant, undefined in QML, which no real
    // colour can be mistaken for.
    if (!couleur)
        return {};
    return QColor(couleur->rouge, couleur->vert, couleur->bleu);
}

QString FormatsQml::initiales(const QString& nom) const {
    return QString::fromStdString(causoir::initiales(nom.toStdString()));
}

QString FormatsQml::texteVersion() const {
    return QString::fromStdString(causoir::texteVersion());
}

QString FormatsQml::typographie(const QString& texte) const {
    // Most texts hold none of the signs: they are handed back as they are.
    const bool signe = std::any_of(texte.begin(), texte.end(), [](QChar c) {
        // A text without one of these four signs never reaches typographier: "Bonjour" comes back
        // untouched, "Qui ?" is converted and processed.
        return c == u'?' || c == u'!' || c == u':' || c == u';';
    });
    return signe ? QString::fromStdString(typographier(texte.toStdString())) : texte;
}

QString FormatsQml::grouperCode(const QString& code) const {
    return QString::fromStdString(causoir::grouperCode(code.toStdString()));
}

bool FormatsQml::codeComplet(const QString& code) const {
    return causoir::codeComplet(code.toStdString());
}

} // namespace causoir
