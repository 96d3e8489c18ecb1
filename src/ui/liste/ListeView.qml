import QtQuick
import QtQuick.Controls
import Causoir

// Stands where the conversation list goes: its bar, with the title, over the list's
// background.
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
    }
}
