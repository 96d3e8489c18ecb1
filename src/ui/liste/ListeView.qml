import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The conversation list: the link's state while it is not up, the filter chips, and the
// conversations of the chosen filter; a row opens its thread on the navigation stack, the gear
// opens the settings sheet, and service errors show in an alert. A new list starts on "Tout",
// at its root, with the settings closed.
Item {
    id: root
    objectName: "listeView"

    // "tout", "groupes" or a service's raw name; not kept anywhere else.
    property string filtre: "tout"

    // Pushes the thread of a conversation.
    function ouvrir(conv) {
        pile.push(pageFil, { convId: conv })
    }

    StackView {
        id: pile
        objectName: "pile"
        anchors.fill: parent
        initialItem: pageListe
        focus: true
        // The platform's back action, wherever the focus is in a thread.
        Keys.onEscapePressed: event => event.accepted = pile.retour()
        Keys.onBackPressed: event => event.accepted = pile.retour()

        function retour() {
            if (pile.depth < 2)
                return false
            pile.pop()
            return true
        }
    }

    Component {
        id: pageListe

        Rectangle {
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
                        visible: liste.count > 0
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollIndicator.vertical: ScrollIndicator {}
                        model: ModeleConversations {
                            depot: Depot
                            filtre: root.filtre
                        }
                        delegate: LigneConv {
                            width: ListView.view.width
                            onOuvrir: conv => root.ouvrir(conv)
                        }
                    }
                    EtatVide {
                        anchors.fill: parent
                        visible: liste.count === 0
                    }
                }
            }
        }
    }

    Component {
        id: pageFil

        FilView {
            onRetour: pile.retour()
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
