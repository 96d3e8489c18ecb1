import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The service error, one at a time: its whole text as the title and "OK". Dismissed in any
// way (OK, Escape, a tap outside), the store forgets it; a new error replaces the text.
Dialog {
    id: root
    objectName: "alerteErreur"

    // The error text; the alert shows while it is not empty.
    property string erreur

    signal fermee()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent.width - 64, 300)
    modal: true
    padding: 0
    topPadding: 20

    background: Rectangle {
        radius: 14
        color: Theme.surface
    }

    contentItem: ColumnLayout {
        spacing: 16

        Intitule {
            objectName: "texteErreur"
            text: Formats.typographie(root.erreur)
            font: Theme.titre
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        Rectangle {
            height: 1
            color: Theme.separateur
            Layout.fillWidth: true
        }
        Bouton {
            objectName: "boutonOK"
            genre: "texte"
            text: Textes.traduire("OK")
            font: Qt.font({ pixelSize: Theme.corps.pixelSize, weight: Font.DemiBold })
            focus: true
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            onClicked: root.close()
        }
    }

    onErreurChanged: montrer()
    Component.onCompleted: montrer()
    onClosed: root.fermee()

    function montrer() {
        if (root.erreur !== "")
            root.open()
    }
}
