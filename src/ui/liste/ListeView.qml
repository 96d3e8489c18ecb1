import QtQuick
import QtQuick.Controls
import Causoir

// Stands where the conversation list goes: its bar, with the title and the gear that opens the
// settings, over the list's background.
Rectangle {
    id: root
    objectName: "listeView"

    color: Theme.fondListe

    Rectangle {
        id: barre
        width: parent.width
        height: 44
        color: Theme.fond

        Label {
            anchors.centerIn: parent
            text: "Causoir"
            font: Theme.titre
            color: Theme.blanc
            Accessible.role: Accessible.Heading
        }
        BoutonSymbole {
            objectName: "boutonReglages"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            symbole: "gearshape"
            text: Textes.traduire("Réglages")
            onClicked: reglages.active = true
        }
    }

    // A fresh sheet each time it opens.
    Loader {
        id: reglages
        active: false
        sourceComponent: ReglagesView {
            onClosed: reglages.active = false
        }
        onLoaded: reglages.item.open()
    }
}
