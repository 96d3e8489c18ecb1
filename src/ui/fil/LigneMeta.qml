import QtQuick
import Causoir

// Under a message's text: its sending status ("Envoi…"), its time, and for the user's
// messages the server has, one mark once sent, two once delivered, two in white once read.
// Screen readers get all of it in the message's description, so none of it is read here.
Row {
    id: root

    property bool deMoi
    property string statut
    property string heure
    // "envoye", "distribue", "lu" or empty.
    property string livraison

    readonly property color couleur: root.deMoi ? Theme.metaEnvoye : Theme.texteDiscret

    spacing: 4

    Text {
        visible: root.statut !== ""
        text: root.statut
        font: Theme.legende2
        color: root.couleur
        Accessible.ignored: true
    }
    Text {
        text: root.heure
        font: Theme.legende2
        color: root.couleur
        Accessible.ignored: true
    }
    Pictogramme {
        objectName: "marqueLivraison"
        visible: root.livraison !== ""
        anchors.verticalCenter: parent.verticalCenter
        width: root.livraison === "envoye" ? 10 : 15
        height: 10
        source: Theme.symbole(root.livraison === "envoye" ? "checkmark" : "checkmark.double")
        couleur: root.livraison === "lu" ? Theme.blanc : root.couleur
    }
}
