import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// Asks before signing out. "Déconnecter" emits `confirme`; "Annuler", Escape or a tap outside
// only close it.
Popup {
    id: root
    objectName: "confirmationDeconnexion"

    signal confirme()

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(parent.width - 40, 360)
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 14
        color: Theme.surface
    }

    contentItem: ColumnLayout {
        spacing: 14

        Intitule {
            text: Textes.traduire("Ne plus utiliser ce serveur ?")
            font: Theme.titre
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Label {
            text: Textes.traduire("Cet appareil se débranchera du serveur Causoir. Tes services restent connectés sur le serveur ; pour revenir, il faudra jumeler de nouveau avec un nouveau code.")
            font: Theme.notePied
            color: Theme.texteSecondaire
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Bouton {
            objectName: "boutonConfirmerDeconnexion"
            genre: "destructif"
            text: Textes.traduire("Déconnecter")
            Layout.fillWidth: true
            onClicked: root.confirme()
        }
        Bouton {
            objectName: "boutonAnnulerDeconnexion"
            genre: "borde"
            text: Textes.traduire("Annuler")
            Layout.fillWidth: true
            onClicked: root.close()
        }
    }
}
