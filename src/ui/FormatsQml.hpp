#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace causoir {

// The display rules for QML (singleton "Formats"): dates in the locale of the app-wide
// language choice, against the system clock and time zone; colours, initials, the version
// line, French typography and the pairing code as typed. Main thread only; the calls do not
// depend on one another.
//
// A binding that calls these does not see language changes by itself: call the date ones
// through Textes, which makes the binding depend on the choice.
class FormatsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Formats)
    QML_SINGLETON

    Q_PROPERTY(QString texteVersion READ texteVersion CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE QString localeAffichage() const;
    Q_INVOKABLE QString dateLigne(qint64 temps) const;
    Q_INVOKABLE QString heureMessage(qint64 temps) const;
    Q_INVOKABLE QString jourSeparateur(qint64 temps) const;
    // A colour, or undefined when the text is not one.
    Q_INVOKABLE QVariant couleurHex(const QString& texte) const;
    Q_INVOKABLE QString initiales(const QString& nom) const;
    // The text with a narrow no-break space before "?", "!", ":" and ";".
    Q_INVOKABLE QString typographie(const QString& texte) const;
    // The pairing code's numbers in two groups, "123 456".
    Q_INVOKABLE QString grouperCode(const QString& code) const;
    // Whether the pairing code holds six numbers.
    Q_INVOKABLE bool codeComplet(const QString& code) const;

    QString texteVersion() const;
};

} // namespace causoir
