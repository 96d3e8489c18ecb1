import QtQuick
import QtQuick.Controls
import Causoir

// Under a message's text: its sending status ("Échec" in its own colour, or "Envoi…") and
// its time.
Row {
    id: root

    property bool deMoi
    property string statut
    property bool echec
    property string heure

    spacing: 4

    Label {
        visible: root.statut !== ""
        text: root.statut
        font: Theme.legende2
        color: root.echec ? Theme.echecEnvoi : (root.deMoi ? Theme.metaEnvoye : Theme.texteDiscret)
    }
    Label {
        text: root.heure
        font: Theme.legende2
        color: root.deMoi ? Theme.metaEnvoye : Theme.texteDiscret
    }
}
