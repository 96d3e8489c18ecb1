import QtQuick
import QtQuick.Controls
import Causoir

// The application's one window: the root screen in the dark scheme, with the accent as the
// controls' tint. Phone-sized at first on a desktop, and resizable.
ApplicationWindow {
    id: root

    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: CompteNonLues.titre
    color: Theme.fond

    palette.window: Theme.fond
    palette.windowText: Theme.blanc
    palette.base: Theme.champ
    palette.alternateBase: Theme.surface
    palette.text: Theme.blanc
    palette.button: Theme.surface
    palette.buttonText: Theme.blanc
    palette.brightText: Theme.blanc
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.blanc
    palette.placeholderText: Theme.texteDiscret
    palette.light: Theme.surfaceReactions
    palette.midlight: Theme.surfaceReactions
    palette.mid: Theme.separateur
    palette.dark: Theme.accent
    palette.shadow: Theme.fondFil
    palette.toolTipBase: Theme.surface
    palette.toolTipText: Theme.blanc

    Racine {
        anchors.fill: parent
    }
}
