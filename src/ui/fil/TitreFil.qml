import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The title of a thread: the conversation's avatar, its name and its service's title; only
// an empty name when no service list holds the conversation.
RowLayout {
    id: root

    required property EtatFil etat

    spacing: 8

    AvatarConv {
        visible: root.etat.trouvee
        chemin: root.etat.avatar
        couleur: root.etat.couleur
        initiales: root.etat.initiales
        groupe: root.etat.groupe
        taille: 30
    }
    ColumnLayout {
        spacing: 0
        Layout.fillWidth: true

        Intitule {
            objectName: "titreFil"
            text: Formats.typographie(root.etat.nom)
            font: Theme.titre
            elide: Text.ElideRight
            maximumLineCount: 1
            Layout.fillWidth: true
        }
        Label {
            objectName: "serviceFil"
            visible: root.etat.trouvee
            text: root.etat.titreService
            font: Theme.legende2
            color: Theme.texteDiscret
        }
    }
}
