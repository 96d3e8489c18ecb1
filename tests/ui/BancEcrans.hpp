#pragma once

#include "model/ConfigServeur.hpp"
#include "pairing/StockageTrousseau.hpp"
#include "ui/CausoirApp.hpp"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace causoir {

// The application as it runs, offscreen: a CausoirApp over the real secret store (an item of
// the test's own, emptied before and after) and a private caches directory, and the app's
// window. Its helpers find controls by objectName among the visible ones, and drive them as a
// user would: mouse, keyboard, or the screen reader's press action.
//
// Main thread; one at a time per process. Construct it inside a test function.
class BancEcrans {
public:
    // `config`, when given, is stored before the app starts, as a previous pairing left it.
    explicit BancEcrans(const QString& trousseau, std::optional<ConfigServeur> config = {},
                        const QString& langue = QStringLiteral("fr"));
    ~BancEcrans();

    CausoirApp& app() { return *app_; }
    // What the app's secret-store item holds, read after everything the app asked of it.
    std::optional<ConfigServeur> stocke();
    QQuickWindow& fenetre() { return *fenetre_; }

    // The visible object of that name (an item, or an open popup), or null.
    QObject* objet(const QString& nom) const;
    QQuickItem* item(const QString& nom) const;
    // The `text` of the visible object of that name; empty when there is none.
    QString texte(const QString& nom) const;
    // Every visible text on screen, popups included.
    QStringList textesVisibles() const;

    // The controls on screen that a screen reader cannot name (buttons, fields), as class and
    // object names.
    QStringList nomsManquants() const;

    // A left click in the middle of the item, once the window has laid out its items; false
    // when it is not visible.
    bool cliquer(const QString& nom);
    // The screen reader's press action on the item, once the window has laid out its items;
    // false when it has none.
    bool presser(const QString& nom);
    // Clicks the labelled field, then types the text over its contents with the keyboard.
    bool taper(const QString& champ, const QString& texte);
    // Types the text with the keyboard, into whatever has the focus.
    void saisir(const QString& texte);

    // Gives the window that size, once its content has taken it; false if it never does.
    bool redimensionner(int largeur, int hauteur);

    // Saves the window as captures/<nom>.png in the build tree.
    void capturer(const QString& nom);

    // Where the captures go.
    static QString repertoireCaptures();

private:
    // The visible item of that name once the window has laid out its items, as the user sees
    // it on the next frame; null when there is none.
    QQuickItem* pose(const QString& nom);

    QTemporaryDir caches_;
    StockageTrousseau* stockage_ = nullptr; // the app's
    std::unique_ptr<CausoirApp> app_;
    std::unique_ptr<QQmlApplicationEngine> moteur_;
    QQuickWindow* fenetre_ = nullptr;
};

// Prepares the process once: test paths for settings, the app's names and style.
void preparerEcrans(const char* nomApplication);

// The data of a test run in both languages: a column "langue", "fr" then "en".
void enDeuxLangues();

// A text as the screens show it: with a narrow no-break space before "?", "!", ":" and ";".
QString affiche(const QString& texte);
// A French text of the app as the screens show it, in the current language.
QString traduit(const char* francais);

} // namespace causoir
