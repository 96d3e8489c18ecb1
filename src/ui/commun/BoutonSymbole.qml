import QtQuick
import QtQuick.Controls
import Causoir

// A button showing a system symbol in the accent colour; `text` is its accessible name, read
// by screen readers and never drawn.
Bouton {
    id: root

    property string symbole

    genre: "texte"
    implicitWidth: 44
    implicitHeight: 44
    padding: 10

    contentItem: Pictogramme {
        source: Theme.symbole(root.symbole)
        couleur: root.down ? Qt.darker(Theme.accent, 1.3) : Theme.accent
    }
}
