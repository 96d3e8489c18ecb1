import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// One conversation: its title, its messages from oldest to newest (built lazily) with day
// labels, names, attachments and reactions, "Messages plus anciens", and at the bottom the
// composer or "Lecture seule". The store treats the conversation as open while the screen
// exists. The view starts at the newest message and follows each new last message unless the
// user is reading older ones; older messages added in front leave the view where it was. While
// it follows, rows that settle to their real height and a composer that grows keep the newest
// message in sight.
Rectangle {
    id: root
    objectName: "filView"

    property string convId
    // A back button at the top; none beside the list.
    property bool avecRetour: true

    // The user asked to go back.
    signal retour()

    color: Theme.fondFil

    Component.onCompleted: {
        etatFil.ouvrir()
        liste.positionViewAtEnd()
    }
    Component.onDestruction: etatFil.fermer()

    EtatFil {
        id: etatFil
        depot: Depot
        conv: root.convId
    }

    ModeleFil {
        id: messages
        depot: Depot
        conv: root.convId
        // After the view has laid the new rows out.
        onDernierChanged: Qt.callLater(liste.allerALaFin)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BarreNavigation {
            id: barre
            retour: root.avecRetour ? "Causoir" : ""
            Layout.fillWidth: true
            onRetourDemande: root.retour()

            TitreFil {
                etat: etatFil
                width: Math.min(implicitWidth, barre.largeurCentre)
            }
        }

        ListView {
            id: liste
            objectName: "listeMessages"

            // The message at the top of the view and how far below the top it sits, kept
            // while older messages are being put in front.
            property var ancre: null
            // The view shows the newest message and keeps it in sight; false while the user
            // reads older ones.
            property bool suivre: true

            // Down to the newest message when the view follows, gliding when it is less than
            // a screen away.
            function allerALaFin() {
                if (!liste.suivre || glissement.running)
                    return
                const depart = liste.contentY
                liste.positionViewAtEnd()
                const arrivee = liste.contentY
                if (Math.abs(arrivee - depart) >= 1 && Math.abs(arrivee - depart) < liste.height) {
                    liste.contentY = depart
                    glissement.to = arrivee
                    glissement.restart()
                    return
                }
                liste.verifierFin = true
            }
            // The same after a change of size, unless the user has gone up by other means
            // than a gesture.
            function garderLaFin() {
                if (liste.originY + liste.contentHeight - liste.contentY <= 2 * liste.height)
                    liste.allerALaFin()
            }
            // Rows laid out after the move may still push the end down: seen at the next frame.
            property bool verifierFin: false

            Connections {
                target: liste.Window.window
                function onFrameSwapped() {
                    if (!liste.verifierFin)
                        return
                    liste.verifierFin = false
                    if (!liste.atYEnd)
                        liste.allerALaFin()
                }
            }

            // Rows are about to come: note what is at the top. With the header there, the
            // oldest message is the one to keep.
            function ancrer() {
                const index = Math.max(0, liste.indexAt(liste.width / 2, liste.contentY + 1))
                const item = liste.itemAtIndex(index)
                liste.ancre = item ? { index: index, decalage: item.y - liste.contentY,
                                       ajoutes: 0 } : null
            }
            // Rows came: those in front of the noted message push it down by as many rows.
            function compter(premier, dernier) {
                if (liste.ancre && premier <= liste.ancre.index)
                    liste.ancre.ajoutes += dernier - premier + 1
                else
                    liste.ancre = null
            }
            // Once the view counts them, the noted message goes back where it was; again once
            // the update is over, for the rows around it that it changed too, unless the view
            // has moved since (a fling, the newest message followed): that move stands.
            function retablir() {
                const ancre = liste.ancre
                liste.ancre = null
                if (!ancre || ancre.ajoutes === 0)
                    return
                liste.placer(ancre.index + ancre.ajoutes, ancre.decalage)
                const placee = liste.contentY
                Qt.callLater(function() {
                    if (liste.contentY === placee && !liste.moving && !glissement.running)
                        liste.placer(ancre.index + ancre.ajoutes, ancre.decalage)
                })
            }
            // That row `decalage` below the top. Rows above it not built yet are placed by an
            // estimate of their height: a pass that misses the row lands close enough for the
            // next one to build it.
            function placer(index, decalage) {
                let item = null
                for (let passe = 0; passe < 3 && !item; ++passe) {
                    liste.positionViewAtIndex(index, ListView.Beginning)
                    item = liste.itemAtIndex(index)
                }
                if (item)
                    liste.contentY = item.y - decalage
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Groups are set apart by the rows' own top padding.
            spacing: 2
            reuseItems: true
            // A screen's worth ahead: a fling meets rows already built.
            cacheBuffer: Math.max(0, liste.height)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
                onPressedChanged: {
                    if (!pressed)
                        liste.suivre = liste.atYEnd
                }
            }
            model: messages
            header: EnTeteFil {
                width: liste.width
                etat: etatFil
            }
            delegate: Bulle {
                width: liste.width
                modele: messages
                // Built with an estimate, a row settles to its real height later.
                onHeightChanged: Qt.callLater(liste.garderLaFin)
            }
            footer: Item {
                objectName: "fin"
                height: 4
            }

            onCountChanged: liste.retablir()
            // Where the user leaves the view says whether it follows.
            onMovementEnded: liste.suivre = liste.atYEnd
            // The finger wins over the glide.
            onMovementStarted: glissement.stop()

            NumberAnimation {
                id: glissement
                target: liste
                property: "contentY"
                duration: 250
                easing.type: Easing.OutCubic
                onFinished: liste.verifierFin = true
            }
            // A composer that grows takes the room from the bottom of the view.
            onHeightChanged: Qt.callLater(liste.garderLaFin)

            Connections {
                target: messages
                function onRowsAboutToBeInserted() { liste.ancrer() }
                function onRowsInserted(parent, premier, dernier) {
                    liste.compter(premier, dernier)
                }
            }
        }

        Label {
            objectName: "lectureSeule"
            visible: etatFil.lectureSeule
            text: Textes.traduire("Lecture seule")
            font: Theme.notePied
            color: Theme.texteDiscret
            padding: 10
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            background: Rectangle {
                color: Theme.fond
            }
        }
        Compositeur {
            visible: !etatFil.lectureSeule
            etat: etatFil
            Layout.fillWidth: true
            onEnvoi: liste.suivre = true
        }
    }
}
