#include "FormatsQml.hpp"

#include "localization/Langue.hpp"
#include "ui/formats/CouleurHex.hpp"
#include "ui/formats/FormatsDates.hpp"
#include "ui/formats/Initiales.hpp"
#include "ui/formats/Version.hpp"

#include <QColor>

namespace causoir {

QString FormatsQml::localeAffichage() const {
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

} // namespace causoir
