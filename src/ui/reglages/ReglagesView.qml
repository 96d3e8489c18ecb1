import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The settings sheet: the server and its link, the services, the language, the version, and
// signing out. It changes nothing on the server. Closes with "Fermer", by being swiped down,
// or after signing out.
Drawer {
    id: root
    objectName: "reglagesView"

    parent: Overlay.overlay
    edge: Qt.BottomEdge
    // A sheet of a phone's width and more, centred on wide windows.
    width: Math.min(parent.width, 680)
    x: (parent.width - root.width) / 2
    height: parent.height - 12
    modal: true
    focus: true

    background: Rectangle {
        color: Theme.fond
        radius: 12
        // Squares the bottom corners off; only the top ones are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    Item {
        anchors.fill: parent

        Item {
            id: barre
            width: parent.width
            height: 52

            Intitule {
                anchors.centerIn: parent
                text: Textes.traduire("Réglages")
                font: Theme.titre
            }
            Bouton {
                objectName: "boutonFermer"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                genre: "texte"
                text: Textes.traduire("Fermer")
                font: Qt.font({ pixelSize: Theme.corps.pixelSize, weight: Font.DemiBold })
                onClicked: root.close()
            }
        }

        Flickable {
            id: defilement
            anchors.top: barre.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: formulaire.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            ColumnLayout {
                id: formulaire
                width: Math.min(defilement.width - 32, 600)
                x: (defilement.width - formulaire.width) / 2
                y: 8
                spacing: 28

                SectionServeur {
                    Layout.fillWidth: true
                }
                SectionServices {
                    visible: Depot.services.length > 0
                    Layout.fillWidth: true
                }
                SectionLangue {
                    Layout.fillWidth: true
                }
                SectionAPropos {
                    Layout.fillWidth: true
                }
                SectionReglages {
                    Layout.fillWidth: true

                    LigneReglage {
                        premiere: true
                        margeVerticale: 4

                        Bouton {
                            objectName: "boutonDeconnecter"
                            genre: "destructif"
                            text: Textes.traduire("Déconnecter")
                            Layout.fillWidth: true
                            onClicked: confirmation.open()
                        }
                    }
                }
            }
        }
    }

    ConfirmationDeconnexion {
        id: confirmation
        onConfirme: {
            confirmation.close()
            root.close()
            Depot.oublier()
        }
    }
}
