import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The logo, the product name and what the screen is for.
RowLayout {
    id: root

    spacing: 14

    Pictogramme {
        source: Theme.image("Logo")
        rayon: 15
        Layout.preferredWidth: 64
        Layout.preferredHeight: 64
    }
    ColumnLayout {
        spacing: 2
        Layout.fillWidth: true

        Intitule {
            text: "Causoir"
            font: Theme.grandTitre
        }
        Label {
            text: Textes.traduire("Utiliser mon serveur Causoir")
            font: Theme.sousTitre
            color: Theme.texteDiscret
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
