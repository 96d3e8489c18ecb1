/*
 * Turns a conversation's fields into the Qt values the screens show: the text functions all build
 * their strings through enTexte, which reads the stored bytes as UTF-8, while the colour goes out
 * in a QVariant.
 */
#include "TextesConv.hpp"

#include "localization/Traduction.hpp"
#include "ui/formats/CouleurHex.hpp"
#include "ui/formats/Initiales.hpp"

#include <QColor>

namespace causoir {

QString enTexte(std::string_view utf8) {
    // The length is passed because a string_view need not end in a null byte.
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString nomAffiche(const Conv& conv) {
    return conv.name.empty() ? QStringLiteral("…") : enTexte(conv.name);
}

QString apercu(const Conv& conv) {
    if (!conv.fromMe)
        return enTexte(conv.preview);
    // Only "Moi" is translated; the separator stays as it is in both languages.
    return enTexte(traduire("Moi")) + QStringLiteral(" : ") + enTexte(conv.preview);
}

QVariant couleurConv(const Conv& conv) {
    const auto couleur = couleurHex(conv.color);
    if (!couleur)
        return {};
    return QColor(couleur->rouge, couleur->vert, couleur->bleu);
}

QString initialesConv(const Conv& conv) {
    return enTexte(initiales(conv.name));
}

} // namespace causoir
