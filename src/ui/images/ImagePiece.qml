import QtQuick
import QtQuick.Controls
import Causoir

// An image attachment of a thread: 240 wide at its proportion, rounded. It asks the store for
// its media each time it appears, shows a spinner until the picture is ready, and offers a
// retry under a broken picture's symbol when the request failed. Screen readers get it as a
// picture named with its file name, loading or not; once failed, as its retry button.
Item {
    id: root

    // The thread's messages, through which the media is asked for.
    required property ModeleFil modele
    required property string mediaId
    // The attachment's file name, possibly empty.
    required property string nom
    // The server path once the store has it; empty before.
    required property string chemin
    required property bool echec
    // Width over height, already kept between 0.4 and 2.5.
    required property real proportion

    implicitWidth: 240
    implicitHeight: 240 / root.proportion
    Accessible.role: Accessible.Graphic
    Accessible.name: [Textes.traduire("Image"), root.nom].filter(partie => partie !== "").join(" ")
    Accessible.ignored: root.echec

    Component.onCompleted: root.modele.demanderMedia(root.mediaId)

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Theme.surface
        visible: !image.pret

        Indicateur {
            anchors.centerIn: parent
            visible: !root.echec
            width: 28
            height: 28
        }
        Column {
            anchors.centerIn: parent
            visible: root.echec
            width: parent.width - 8

            Pictogramme {
                objectName: "symboleImageNonRecue"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                source: Theme.symbole("photo.badge.exclamationmark")
                couleur: Theme.texteDiscret
            }
            Bouton {
                objectName: "reessayerImage"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width)
                genre: "texte"
                font: Theme.legende
                text: Textes.traduire("Image non reçue · Réessayer")
                onClicked: root.modele.reessayerMedia(root.mediaId)
            }
        }
    }

    ImageDistante {
        id: image
        objectName: "imagePiece"
        anchors.fill: parent
        depot: Depot
        chemin: root.chemin
        cote: 600
        rayon: 16
    }
}
