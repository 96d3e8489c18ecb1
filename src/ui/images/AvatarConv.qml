import QtQuick
import QtQuick.Controls
import Causoir

// A conversation's round avatar: its picture once fetched, else its initials (or, for a group
// without initials, the two-person symbol) on its colour; optionally its service's logo as a
// badge at the bottom trailing corner. Decorative: the row or title around it is named.
Item {
    id: root

    // The server path of the picture; empty while the store knows none.
    property string chemin
    // The conversation's colour, or undefined for the default one.
    property var couleur
    property string initiales
    property bool groupe
    // The raw name of its service, for the badge.
    property string service
    property real taille: 52
    property bool logo: false

    implicitWidth: root.taille
    implicitHeight: root.taille
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: root.taille / 2
        color: root.couleur !== undefined ? root.couleur : Theme.avatarDefaut
        visible: !image.pret

        Label {
            anchors.centerIn: parent
            visible: !root.groupe || root.initiales !== ""
            text: root.initiales
            color: Theme.blanc
            font.pixelSize: root.taille * 0.38
            font.weight: Font.DemiBold
        }
        Pictogramme {
            anchors.centerIn: parent
            visible: root.groupe && root.initiales === ""
            width: root.taille * 0.38 * 1.25
            height: width
            source: Theme.symbole("person.2.fill")
            couleur: Theme.blanc
        }
    }

    ImageDistante {
        id: image
        objectName: "imageAvatar"
        anchors.fill: parent
        depot: Depot
        chemin: root.chemin
        cote: root.taille
        rayon: root.taille / 2
    }

    // The badge, outlined in the list's background so that it stands out from the avatar.
    Loader {
        active: root.logo && root.service !== ""
        width: root.taille * 0.38
        height: width
        x: root.taille - width + 3
        y: root.taille - height + 3

        sourceComponent: Item {
            Pictogramme {
                anchors.fill: parent
                source: Theme.image("service-" + root.service)
                rayon: root.taille * 0.11
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -1
                radius: root.taille * 0.11 + 1
                color: "transparent"
                border.width: 2
                border.color: Theme.fondListe
            }
        }
    }
}
