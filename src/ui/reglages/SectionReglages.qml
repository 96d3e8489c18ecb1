import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// A section of the settings form: an optional header, its rows on a rounded surface, an
// optional footer. Rows go in as children, top to bottom.
ColumnLayout {
    id: root

    property string titre
    property string pied
    default property alias lignes: lignes.data

    spacing: 6

    Intitule {
        visible: root.titre !== ""
        text: root.titre
        font.pixelSize: Theme.notePied.pixelSize
        font.capitalization: Font.AllUppercase
        color: Theme.texteDiscret
        leftPadding: 16
        Layout.fillWidth: true
    }
    Rectangle {
        radius: 10
        color: Theme.surface
        implicitHeight: lignes.implicitHeight
        Layout.fillWidth: true

        ColumnLayout {
            id: lignes
            width: parent.width
            spacing: 0
        }
    }
    Label {
        visible: root.pied !== ""
        text: root.pied
        font: Theme.notePied
        color: Theme.texteDiscret
        wrapMode: Text.Wrap
        leftPadding: 16
        rightPadding: 16
        Layout.fillWidth: true
    }
}
