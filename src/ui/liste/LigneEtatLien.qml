import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The state of the link while it is not up: a spinner with "Connexion…" or "Reconnexion…",
// and the last connection error in red under it. Absent (no height) while the link is up.
Rectangle {
    id: root

    readonly property bool branche: Depot.etatLien === "branche"

    visible: !root.branche
    implicitHeight: root.branche ? 0 : colonne.implicitHeight + 12
    color: Theme.surface

    ColumnLayout {
        id: colonne
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 2

        RowLayout {
            spacing: 8
            Layout.alignment: Qt.AlignHCenter

            Indicateur {
                Layout.preferredWidth: 14
                Layout.preferredHeight: 14
            }
            Label {
                objectName: "etatLien"
                text: Textes.traduire(Depot.etatLien === "reconnexion" ? "Reconnexion…"
                                                                        : "Connexion…")
                font: Theme.notePied
                color: Theme.texteSecondaire
            }
        }
        Label {
            objectName: "erreurLien"
            visible: Depot.erreurLien !== ""
            text: Formats.typographie(Depot.erreurLien)
            font: Theme.legende
            color: Theme.rouge
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
