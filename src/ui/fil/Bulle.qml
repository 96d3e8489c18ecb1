import QtQuick
import Causoir

// One message of a thread: its day label when a new day begins, then either a note of the
// service, centred and grey, or the message itself: the sender's name in groups, its
// attachments, its text with its time, sending status and delivery marks, and its reactions on
// the bubble's lower edge; the user's own on the trailing side in the accent colour, the
// others' on the leading side. Messages of one group sit closer and show their time once, on
// the last; one whose sending failed says so under it and offers to send it again. Reused by
// the view: everything shown follows the row's roles.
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
    required property bool systeme
    required property bool groupeAvant
    required property bool groupeApres
    required property string livraison
    // The thread's messages, for the media of the attachments and sending again.
    required property ModeleFil modele

    // The width inside the thread's side margins, and the widest a bubble may be: about 70 %
    // of it, 50 points left free at least, 560 at most on wide windows.
    readonly property real largeur: root.width - root.leftPadding - root.rightPadding
    readonly property real largeurMax: Math.min(root.largeur - 50,
                                                Math.max(0.7 * root.largeur, 280), 560)
    // Within a group the time shows on the last message only; a status always shows.
    readonly property string statutMeta: root.echec ? "" : root.statut
    readonly property bool avecMeta: !root.groupeApres || root.statutMeta !== ""
                                     || root.livraison !== ""
    readonly property string texteLivraison: root.livraison === "envoye"
                                             ? Textes.traduire("Envoyé")
                                             : root.livraison === "distribue"
                                               ? Textes.traduire("Distribué")
                                               : root.livraison === "lu" ? Textes.traduire("Lu")
                                                                         : ""

    objectName: "bulle-" + root.identifiant
    spacing: 0
    leftPadding: 10
    rightPadding: 10
    topPadding: root.groupeAvant ? 0 : 6

    ListView.onPooled: selection.active = false
    // Laid out at once, as a new row is: the view places a reused row by its height, and a
    // height that came a frame later would shift the rows under it.
    ListView.onReused: {
        metaTexte.forceLayout()
        contenu.forceLayout()
        metaSeule.forceLayout()
        colonne.forceLayout()
        root.forceLayout()
    }

    EtiquetteJour {
        visible: root.jour !== ""
        width: root.largeur
        texte: root.jour
    }

    // A note of the service, with its time after it.
    Text {
        objectName: "noteSysteme"
        visible: root.systeme
        width: root.largeur
        leftPadding: 24
        rightPadding: 24
        topPadding: 4
        bottomPadding: 4
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: Formats.typographie(root.texte) + "\u2002·\u2002" + root.heure
        font: Theme.notePied
        color: Theme.texteDiscret
        Accessible.role: Accessible.StaticText
        Accessible.name: root.texte
        Accessible.description: root.heure
    }

    Item {
        visible: !root.systeme
        width: root.largeur
        height: colonne.height

        Column {
            id: colonne
            anchors.right: root.deMoi ? parent.right : undefined
            anchors.left: root.deMoi ? undefined : parent.left
            spacing: 3

            Text {
                visible: root.nom !== ""
                leftPadding: 12
                text: Formats.typographie(root.nom)
                font: Qt.font({ pixelSize: Theme.legende.pixelSize, weight: Font.DemiBold })
                color: Theme.nomExpediteur
                Accessible.ignored: true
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
                            nom: piece.modelData.nom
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
                id: fond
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
                    Text {
                        id: texte
                        objectName: "texteBulle"
                        visible: !selection.active
                        width: Math.min(Math.ceil(implicitWidth), root.largeurMax - 24)
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        text: Formats.typographie(root.texte)
                        font: Theme.corps
                        color: Theme.blanc
                        Accessible.role: Accessible.StaticText
                        Accessible.name: root.texte
                        // Once, here: the meta line under it is not read.
                        Accessible.description: [root.nom, root.statut, root.texteLivraison,
                                                 root.heure].filter(partie => partie !== "")
                                                            .join(", ")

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
                        id: metaTexte
                        visible: root.avecMeta
                        anchors.right: parent.right
                        deMoi: root.deMoi
                        statut: root.statutMeta
                        heure: root.heure
                        livraison: root.livraison
                    }
                }
            }
            LigneMeta {
                id: metaSeule
                visible: root.texte === "" && root.avecMeta
                anchors.right: root.deMoi ? parent.right : undefined
                leftPadding: 6
                rightPadding: 6
                deMoi: root.deMoi
                statut: root.statutMeta
                heure: root.heure
                livraison: root.livraison
            }

            // On the bubble's lower edge, towards the middle of the thread.
            Item {
                readonly property real chevauchement: fond.visible ? 10 : 0
                readonly property real largeurReference: fond.visible ? fond.width
                                                                      : colonne.width
                visible: root.reactions !== ""
                x: root.deMoi ? colonne.width - largeurReference + 8
                              : Math.max(0, largeurReference - pastille.width - 8)
                width: pastille.width
                height: pastille.height - chevauchement

                Text {
                    id: pastille
                    objectName: "reactions"
                    y: -parent.chevauchement
                    leftPadding: 7
                    rightPadding: 7
                    topPadding: 2
                    bottomPadding: 2
                    text: root.reactions
                    font: Qt.font({ pixelSize: 16 })

                    Rectangle {
                        z: -1
                        anchors.fill: parent
                        radius: height / 2
                        color: Theme.surfaceReactions
                        // Cut out of the bubble it sits on.
                        border.width: 2
                        border.color: Theme.fondFil
                    }
                }
            }

            // Readable on the thread's background, with the way to send it again.
            Loader {
                objectName: "echecEnvoi"
                active: root.echec
                visible: root.echec
                anchors.right: root.deMoi ? parent.right : undefined
                sourceComponent: Row {
                    spacing: 6

                    Text {
                        objectName: "texteEchec"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.statut
                        font: Theme.legende
                        color: Theme.echecEnvoi
                        Accessible.ignored: true
                    }
                    Bouton {
                        objectName: "boutonReessayerEnvoi"
                        genre: "texte"
                        implicitHeight: 32
                        padding: 4
                        font: Qt.font({ pixelSize: Theme.legende.pixelSize,
                                        weight: Font.DemiBold })
                        text: Textes.traduire("Réessayer")
                        onClicked: root.modele.reessayerEnvoi(root.identifiant)
                    }
                }
            }
        }
    }
}
