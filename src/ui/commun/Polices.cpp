#include "Polices.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace causoir {

namespace {

const QString familleTexte = QStringLiteral("Inter Causoir");

// The colour emoji font of each platform; only those present are listed.
const QStringList famillesEmoji = {QStringLiteral("Noto Color Emoji"),
                                   QStringLiteral("Apple Color Emoji"),
                                   QStringLiteral("Segoe UI Emoji")};

} // namespace

QStringList famillesPolices() {
    QStringList familles{familleTexte};
    for (const QString& famille : famillesEmoji)
        if (QFontDatabase::hasFamily(famille))
            familles.append(famille);
    return familles;
}

void installerPolices() {
    for (const char* graisse : {"Regular", "SemiBold", "Bold"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/polices/InterCausoir-%1.otf").arg(QLatin1String(graisse)));
    QFont police = QGuiApplication::font();
    police.setFamilies(famillesPolices());
    QGuiApplication::setFont(police);
}

} // namespace causoir
