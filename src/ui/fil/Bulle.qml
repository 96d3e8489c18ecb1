import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// One message of a thread: its day label when a new day begins, the sender's name in groups,
// its attachments, its text with the sending status and time, and its reactions; the user's
// own on the trailing side in the accent colour, the others' on the leading side.
Column {
    id: root

    required property int index
    required property string identifiant
    required property string texte
    required property bool deMoi
    required property string heure
    required property string statut
    required property bool echec
    required property string jour
    required property string nom
    required property var pieces
    required property string reactions
    // The thread's messages, for the media of the attachments.
    required property ModeleFil modele

    // The width inside the thread's side margins, and the widest a bubble may be: about 70 %
    // of it, 50 points left free at least, 560 at most on wide windows.
    readonly property real largeur: root.width - root.leftPadding - root.rightPadding
    readonly property real largeurMax: Math.min(root.largeur - 50,
                                                Math.max(0.7 * root.largeur, 280), 560)

    objectName: "bulle-" + root.identifiant
    spacing: 0
    leftPadding: 10
    rightPadding: 10

    EtiquetteJour {
        visible: root.jour !== ""
        width: root.largeur
        texte: root.jour
    }

    Item {
        width: root.largeur
        height: colonne.height

        Column {
            id: colonne
            anchors.right: root.deMoi ? parent.right : undefined
            anchors.left: root.deMoi ? undefined : parent.left
            spacing: 3

            Label {
                visible: root.nom !== ""
                leftPadding: 12
                text: Formats.typographie(root.nom)
                font: Qt.font({ pixelSize: Theme.legende.pixelSize, weight: Font.DemiBold })
                color: Theme.nomExpediteur
            }

            Repeater {
                model: root.pieces

                delegate: Loader {
                    id: piece
                    required property var modelData
                    anchors.right: root.deMoi ? parent.right : undefined
                    sourceComponent: piece.modelData.image ? image : fichier

                    Component {
                        id: image
                        ImagePiece {
                            modele: root.modele
                            mediaId: piece.modelData.mediaId
                            chemin: piece.modelData.chemin
                            echec: piece.modelData.echec
                            proportion: piece.modelData.proportion
                        }
                    }
                    Component {
                        id: fichier
                        PieceFichier {
                            deMoi: root.deMoi
                            text: piece.modelData.libelle
                            width: Math.min(implicitWidth, root.largeurMax)
                        }
                    }
                }
            }

            // The text bubble, or the meta line alone under attachments without text.
            Rectangle {
                visible: root.texte !== ""
                anchors.right: root.deMoi ? parent.right : undefined
                width: contenu.width + 24
                height: contenu.height + 14
                radius: 18
                color: root.deMoi ? Theme.accent : Theme.surface

                Column {
                    id: contenu
                    x: 12
                    y: 7
                    spacing: 2

                    // Fitted to short texts, wrapped at the widest a bubble may be. Plain text
                    // lays out far faster than an editor; a press and hold or a double click
                    // puts a selectable copy in its place, for copying.
                    Label {
                        id: texte
                        objectName: "texteBulle"
                        visible: !selection.active
                        width: Math.min(Math.ceil(implicitWidth), root.largeurMax - 24)
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: Formats.typographie(root.texte)
                        font: Theme.corps
                        color: Theme.blanc
                        Accessible.name: root.texte
                        Accessible.description: [root.nom, root.statut, root.heure].filter(
                                                    partie => partie !== "").join(", ")

                        TapHandler {
                            onLongPressed: selection.active = true
                            onDoubleTapped: selection.active = true
                        }
                    }
                    Loader {
                        id: selection
                        active: false
                        sourceComponent: TextEdit {
                            objectName: "selectionBulle"
                            width: texte.width
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: root.texte
                            font: Theme.corps
                            color: Theme.blanc
                            selectionColor: Qt.darker(Theme.accent, 1.4)
                            Accessible.name: root.texte
                            Component.onCompleted: {
                                forceActiveFocus()
                                selectAll()
                            }
                            // Back to plain text once the user is done with it.
                            onActiveFocusChanged: {
                                if (!activeFocus)
                                    selection.active = false
                            }
                        }
                    }
                    LigneMeta {
                        anchors.right: parent.right
                        deMoi: root.deMoi
                        statut: root.statut
                        echec: root.echec
                        heure: root.heure
                    }
                }
            }
            LigneMeta {
                visible: root.texte === ""
                anchors.right: root.deMoi ? parent.right : undefined
                leftPadding: 6
                rightPadding: 6
                deMoi: root.deMoi
                statut: root.statut
                echec: root.echec
                heure: root.heure
            }

            Label {
                visible: root.reactions !== ""
                anchors.right: root.deMoi ? parent.right : undefined
                leftPadding: 6
                rightPadding: 6
                topPadding: 2
                bottomPadding: 2
                text: root.reactions
                font: Theme.legende
                background: Rectangle {
                    radius: height / 2
                    color: Theme.surfaceReactions
                }
            }
        }
    }
}
