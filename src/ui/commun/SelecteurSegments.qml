import QtQuick
import Causoir

// A segmented picker: one segment per choice, the one of `valeur` selected. Choosing a segment
// emits `choisi`; the owner sets `valeur`.
Rectangle {
    id: root

    // Each {valeur, texte}.
    property var choix: []
    property string valeur

    signal choisi(string valeur)

    implicitHeight: 34
    radius: 9
    color: Theme.champ

    Row {
        anchors.fill: parent
        anchors.margins: 2

        Repeater {
            model: root.choix

            delegate: Choix {
                id: segment

                required property var modelData

                choisi: segment.modelData.valeur === root.valeur
                objectName: "segment-" + segment.modelData.valeur
                width: (root.width - 4) / root.choix.length
                height: parent.height
                implicitHeight: 30
                padding: 2
                text: segment.modelData.texte
                font: Qt.font({ pixelSize: Theme.notePied.pixelSize,
                                weight: segment.choisi ? Font.DemiBold : Font.Normal })
                contentItem: Text {
                    text: segment.text
                    font: segment.font
                    color: Theme.blanc
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    // Smaller rather than cut, on the narrowest windows.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: 7
                    color: segment.choisi ? Theme.surfaceReactions : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
                onClicked: root.choisi(segment.modelData.valeur)
            }
        }
    }
}
