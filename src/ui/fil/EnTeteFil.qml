import QtQuick
import QtQuick.Controls
import Causoir

// Above the oldest message: "Messages plus anciens" while older ones exist, and a spinner
// while the store loads this conversation.
Column {
    id: root

    required property EtatFil etat

    spacing: 0
    topPadding: 6

    Bouton {
        objectName: "boutonAnciens"
        visible: root.etat.plusAnciens
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 8
        bottomPadding: 8
        genre: "texte"
        font: Theme.notePied
        text: Textes.traduire("Messages plus anciens")
        onClicked: root.etat.chargerAnciens()
    }
    BusyIndicator {
        objectName: "chargementFil"
        visible: root.etat.chargement
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.ignored: true
    }
}
