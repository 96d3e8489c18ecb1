import QtQuick
import QtQuick.Controls
import Causoir

// The bar at the top of the list and of a thread: what is given as content, centred; an
// optional back button at the leading end, labelled with the title of the screen below (as
// phones do); what is given as `actions` at the trailing end.
Rectangle {
    id: root

    default property alias contenu: centre.data
    property alias actions: droite.data
    // The label of the back button; no button while empty.
    property string retour
    // The room the content has between the two ends. It is centred when it fits there, and
    // moved aside otherwise rather than cut.
    readonly property real bordGauche: (boutonRetour.visible ? boutonRetour.x + boutonRetour.width
                                                             : 0) + 8
    readonly property real bordDroit: droite.x - 8
    readonly property real largeurCentre: root.bordDroit - root.bordGauche

    signal retourDemande()

    implicitHeight: 52
    color: Theme.fond

    Bouton {
        id: boutonRetour
        objectName: "boutonRetour"
        visible: root.retour !== ""
        anchors.left: parent.left
        anchors.leftMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        genre: "texte"
        leftPadding: 6
        text: root.retour
        contentItem: Row {
            spacing: 2
            Pictogramme {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 22
                source: Theme.symbole("chevron.left")
                couleur: Theme.accent
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: boutonRetour.text
                font: Theme.corps
                color: Theme.accent
            }
        }
        onClicked: root.retourDemande()
    }

    Item {
        id: centre
        x: Math.max(root.bordGauche, Math.min((root.width - width) / 2, root.bordDroit - width))
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }

    Row {
        id: droite
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
    }
}
