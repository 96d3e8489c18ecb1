import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The pairing screen, shown while no server is paired: the form, then the verification panel,
// then the store takes the configuration and the root shows the list.
Item {
    id: root
    objectName: "jumelageView"

    ControleurJumelage {
        id: controleurJumelage
        depot: Depot
    }

    Flickable {
        id: defilement
        anchors.fill: parent
        contentWidth: width
        contentHeight: colonne.implicitHeight + 30
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { active: true }
        // Dragging the content puts the keyboard away.
        onMovementStarted: Qt.inputMethod.hide()

        // Centred, 600 points wide at most.
        ColumnLayout {
            id: colonne
            width: Math.min(defilement.width - 40, 600)
            x: (defilement.width - colonne.width) / 2
            spacing: 18

            EnTeteJumelage {
                Layout.topMargin: 24
                Layout.fillWidth: true
            }
            BandeauLimite {
                Layout.fillWidth: true
            }
            FormulaireJumelage {
                id: formulaire
                controleur: controleurJumelage
                visible: !controleurJumelage.enVerification
                Layout.fillWidth: true
            }
            PanneauVerification {
                controleur: controleurJumelage
                nom: formulaire.nom
                visible: controleurJumelage.enVerification
                Layout.fillWidth: true
            }
            Text {
                objectName: "erreurJumelage"
                text: Formats.typographie(controleurJumelage.erreur)
                // Read out when it appears.
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                visible: controleurJumelage.erreur !== ""
                font: Theme.accroche
                color: Theme.rouge
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                text: Formats.texteVersion
                font: Theme.legende2
                color: Theme.texteDiscret
            }
        }
    }
}
