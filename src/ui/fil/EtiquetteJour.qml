import QtQuick
import QtQuick.Controls
import Causoir

// The day above the first message of that day, on a capsule.
Item {
    id: root

    property alias texte: etiquette.text

    implicitHeight: etiquette.implicitHeight + 16

    Label {
        id: etiquette
        anchors.centerIn: parent
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        font: Qt.font({ pixelSize: Theme.legende.pixelSize, weight: Font.DemiBold })
        color: Theme.blanc
        background: Rectangle {
            radius: height / 2
            color: Theme.surface
        }
    }
}
