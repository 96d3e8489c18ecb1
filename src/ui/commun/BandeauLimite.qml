import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The limited-version banner, as wide as it is given.
Rectangle {
    id: root

    implicitHeight: rangee.implicitHeight + 2 * rangee.anchors.margins
    radius: 10
    color: Qt.rgba(Theme.ambre.r, Theme.ambre.g, Theme.ambre.b, 0.14)
    border.width: 1
    border.color: Qt.rgba(Theme.ambre.r, Theme.ambre.g, Theme.ambre.b, 0.45)

    RowLayout {
        id: rangee
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        Pictogramme {
            source: Theme.symbole("info.circle.fill")
            couleur: Theme.ambre
            Layout.preferredWidth: 15
            Layout.preferredHeight: 15
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
        }
        Label {
            text: Textes.traduire("Version limitée (alpha) : client d'un Serveur Causoir, sans notifications push ni connexion des services.")
            font: Theme.notePied
            color: Theme.texteSecondaire
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
