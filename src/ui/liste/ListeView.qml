import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The conversation list: the link's state while it is not up, the filter chips, and the
// conversations of the chosen filter; a row opens its thread, the gear opens the settings
// sheet, and service errors show in an alert. A new list starts on "Tout", with no thread
// open and the settings closed. On a narrow window the thread covers the list until the user
// goes back; from 900 points wide the list stays on the left and the thread shows beside it.
Item {
    id: root
    objectName: "listeView"

    // "tout", "groupes" or a service's raw name; not kept anywhere else.
    property string filtre: "tout"
    readonly property bool coteACote: root.width >= 900
    // The conversation whose thread is open, or empty.
    readonly property string ouverte: pile.currentItem ? pile.currentItem.convId : ""

    // Opens the thread of a conversation; beside the list, in place of the one shown.
    function ouvrir(conv) {
        if (conv === root.ouverte)
            return
        if (pile.depth === 0)
            pile.push(pageFil, { convId: conv },
                      root.coteACote ? StackView.Immediate : StackView.PushTransition)
        else
            pile.replace(pageFil, { convId: conv }, StackView.Immediate)
    }

    // The platform's back action, wherever the focus is: closes the open thread.
    Keys.onEscapePressed: event => event.accepted = pile.retour()
    Keys.onBackPressed: event => event.accepted = pile.retour()

    Rectangle {
        id: pageListe
        width: root.coteACote ? 360 : root.width
        height: root.height
        // Under a thread that covers it, once the thread has come.
        visible: root.coteACote || pile.depth === 0 || pile.busy
        color: Theme.fondListe

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            BarreNavigation {
                Layout.fillWidth: true

                Intitule {
                    text: "Causoir"
                    font: Theme.titre
                }
                actions: BoutonSymbole {
                    objectName: "boutonReglages"
                    symbole: "gearshape"
                    text: Textes.traduire("Réglages")
                    onClicked: reglages.active = true
                }
            }
            ChampRecherche {
                id: recherche
                Layout.fillWidth: true
            }
            LigneEtatLien {
                Layout.fillWidth: true
            }
            BarreFiltres {
                filtre: root.filtre
                Layout.fillWidth: true
                onChoisi: filtre => root.filtre = filtre
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ListView {
                    id: liste
                    objectName: "listeConversations"
                    anchors.fill: parent
                    visible: modeleConvs.nombre > 0
                    clip: true
                    reuseItems: true
                    // A screen's worth ahead: a fling meets rows already built.
                    cacheBuffer: Math.max(0, liste.height)
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollIndicator.vertical: ScrollIndicator {}
                    model: ModeleConversations {
                        id: modeleConvs
                        depot: Depot
                        filtre: root.filtre
                        recherche: recherche.text
                    }
                    delegate: LigneConv {
                        width: ListView.view.width
                        ouverte: root.coteACote && identifiant === root.ouverte
                        onOuvrir: conv => root.ouvrir(conv)
                    }
                }
                EtatVide {
                    anchors.fill: parent
                    visible: modeleConvs.nombre === 0
                    recherche: recherche.text
                }
            }
        }
    }

    Rectangle {
        visible: root.coteACote
        x: pageListe.width
        width: 1
        height: root.height
        color: Theme.separateur
    }

    StackView {
        id: pile
        objectName: "pile"
        x: root.coteACote ? pageListe.width + 1 : 0
        width: root.width - pile.x
        height: root.height
        visible: root.coteACote || pile.depth > 0
        focus: true

        function retour() {
            if (pile.depth === 0)
                return false
            pile.clear(root.coteACote ? StackView.Immediate : StackView.PopTransition)
            return true
        }

        // Beside the list, before a thread is chosen: the list's own surface, with a word on
        // what goes there.
        Rectangle {
            anchors.fill: parent
            z: -1
            visible: pile.depth === 0
            color: Theme.fond

            Text {
                objectName: "aucunFilChoisi"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 40)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Textes.traduire("Choisis une conversation")
                font: Theme.corps
                color: Theme.texteDiscret
            }
        }
    }

    Component {
        id: pageFil

        FilView {
            avecRetour: !root.coteACote
            onRetour: pile.retour()
        }
    }

    // While the list is on screen; in a thread's composer, "/" is text.
    Shortcut {
        sequences: [StandardKey.Find, "/"]
        enabled: pageListe.visible && !reglages.active
        onActivated: recherche.chercher()
    }

    // A desktop notification was activated: its thread, in front of the list or beside it.
    Connections {
        target: Notifieur
        function onConversationDemandee(conv) {
            reglages.active = false
            root.ouvrir(conv)
        }
    }

    AlerteErreur {
        erreur: Depot.erreur
        onFermee: Depot.effacerErreur()
    }

    // A fresh sheet each time it opens.
    Loader {
        id: reglages
        active: false
        sourceComponent: ReglagesView {
            onClosed: reglages.active = false
        }
        onLoaded: reglages.item.open()
    }
}
