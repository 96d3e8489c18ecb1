import QtQuick
import Causoir

// A filter chip: a capsule with the service's logo (if any) and its label, filled with the
// accent when selected.
Choix {
    id: root

    required property string filtre
    required property string libelle
    // The raw name of the chip's service, or empty.
    required property string logo

    objectName: "puce-" + root.filtre
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7
    text: root.libelle
    font: Qt.font({ pixelSize: Theme.sousTitre.pixelSize,
                    weight: root.choisi ? Font.DemiBold : Font.Normal })

    contentItem: Row {
        spacing: 6

        Loader {
            active: root.logo !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Pictogramme {
                width: 18
                height: 18
                source: Theme.image("service-" + root.logo)
                rayon: 5
                // Dimmed like the label when not selected.
                opacity: root.choisi ? 1 : 0.8
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.choisi ? Theme.blanc : Theme.texteSecondaire
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: height / 2
        color: root.choisi ? Theme.accent : (root.down ? Theme.surfaceReactions : Theme.surface)
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.blanc
    }
}
