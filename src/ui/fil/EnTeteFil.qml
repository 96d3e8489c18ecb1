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
    // With the platform's usual room around it.
    Item {
        objectName: "chargementFil"
        visible: root.etat.chargement
        width: 44
        height: 44
        anchors.horizontalCenter: parent.horizontalCenter

        Indicateur {
            anchors.centerIn: parent
        }
    }
}
