#include "LangueQml.hpp"

#include "localization/Traduction.hpp"

#include <QJSEngine>
#include <QLocale>

namespace causoir {

namespace {

Langue& langue() {
    return Langue::partagee();
}

} // namespace

LangueQml::LangueQml(QObject* parent)
    : QObject(parent)
    , abonnement_([this] { emit choixChanged(); }) {
    const QVariant stocke = reglages_.value(cle);
    const std::string texte = stocke.toString().toStdString();
    langue().definirChoix(Langue::choixLu(stocke.typeId() == QMetaType::QString
                                              ? std::optional<std::string_view>(texte)
                                              : std::nullopt));
    langue().definirLanguesPreferees([] {
        std::vector<std::string> langues;
        for (const QString& code : QLocale::system().uiLanguages())
            langues.push_back(code.toStdString());
        return langues;
    });
    instance_ = this;
}

LangueQml::~LangueQml() {
    langue().definirLanguesPreferees({});
    if (instance_ == this)
        instance_ = nullptr;
}

LangueQml* LangueQml::create(QQmlEngine*, QJSEngine*) {
    if (instance_)
        QJSEngine::setObjectOwnership(instance_, QJSEngine::CppOwnership);
    return instance_;
}

QString LangueQml::choix() const {
    return QString::fromStdString(langue().choix());
}

void LangueQml::definirChoix(const QString& choix) {
    langue().definirChoix(choix.toStdString());
    reglages_.setValue(cle, choix);
    reglages_.sync();
}

QString LangueQml::traduire(const QString& francais) const {
    return QString::fromStdString(causoir::traduire(francais.toStdString()));
}

} // namespace causoir
