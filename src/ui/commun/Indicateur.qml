import QtQuick
import Causoir

// The one activity indicator of the screens: a ring whose bright quarter turns while shown.
// Decorative: the text beside it, or the control that holds it, says what is going on.
Pictogramme {
    id: root

    implicitWidth: 20
    implicitHeight: 20
    source: Theme.symbole("indicateur")
    couleur: Theme.texteSecondaire
    Accessible.ignored: true

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 800
        loops: Animation.Infinite
        running: root.visible
    }
}
