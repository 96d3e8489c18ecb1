import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// Asks the user whether the server shows the same verification code, after phase 1.
ColumnLayout {
    id: root

    required property ControleurJumelage controleur
    // The device name the form holds.
    required property string nom

    spacing: 14

    // The keyboard and the screen reader land on the code to compare when the panel comes.
    onVisibleChanged: {
        if (root.visible)
            code.forceActiveFocus()
    }

    Label {
        id: question
        text: Textes.traduire("Le serveur") + " " + root.controleur.adresseVerifiee + " "
              + Textes.traduire("affiche-t-il ce code de vérification ?")
        font: Theme.corps
        color: Theme.texteSecondaire
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        id: code
        objectName: "codeVerification"
        activeFocusOnTab: true
        text: root.controleur.codeVerification
        font: Theme.code
        color: Theme.blanc
        horizontalAlignment: Text.AlignHCenter
        topPadding: 14
        bottomPadding: 14
        Layout.fillWidth: true
        background: Rectangle {
            radius: 12
            color: Theme.surface
            border.width: code.activeFocus ? 2 : 0
            border.color: Theme.accent
        }
        // The question with the code, its digits read one by one.
        Accessible.name: question.text + " " + code.text.split("").join(" ")
    }
    Bouton {
        objectName: "boutonConfirmer"
        text: Textes.traduire("Oui, jumeler")
        occupe: root.controleur.occupe
        enabled: !root.controleur.occupe
        Layout.fillWidth: true
        onClicked: root.controleur.confirmer(root.nom)
    }
    Bouton {
        objectName: "boutonAnnuler"
        genre: "borde"
        text: Textes.traduire("Non, annuler")
        enabled: !root.controleur.occupe
        Layout.fillWidth: true
        onClicked: root.controleur.annuler()
    }
}
