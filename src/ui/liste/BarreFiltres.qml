import QtQuick
import QtQuick.Controls
import Causoir

// The filter bar: "Tout", one chip per service with conversations, "Groupes"; the chip of
// `filtre` is selected (none when it is not shown). Choosing another emits `choisi`.
Rectangle {
    id: root

    property string filtre: "tout"

    signal choisi(string filtre)

    implicitHeight: rangee.height + 16
    color: Theme.fond

    // Scrolls the bar so that the chip is in full view, with the bar's margin beside it.
    function montrer(puce) {
        // The chip spans marge + puce.x to marge + puce.x + puce.width in the bar's content.
        const marge = rangee.x
        const gauche = puce.x
        const droite = puce.x + puce.width + 2 * marge
        if (gauche < defilement.contentX)
            defilement.contentX = Math.max(0, gauche)
        else if (droite > defilement.contentX + defilement.width)
            defilement.contentX = Math.min(defilement.contentWidth - defilement.width,
                                           droite - defilement.width)
    }

    Flickable {
        id: defilement
        objectName: "barreFiltres"
        anchors.fill: parent
        contentWidth: rangee.width + 24
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        clip: true

        Row {
            id: rangee
            x: 12
            y: 8
            spacing: 8

            Repeater {
                model: ModeleFiltres {
                    depot: Depot
                }

                delegate: PuceFiltre {
                    id: puce
                    choisi: puce.filtre === root.filtre
                    // Keyboard users and a filter chosen otherwise see the chip.
                    onActiveFocusChanged: {
                        if (puce.activeFocus)
                            root.montrer(puce)
                    }
                    onChoisiChanged: {
                        if (puce.choisi)
                            root.montrer(puce)
                    }
                    onClicked: {
                        if (!puce.choisi)
                            root.choisi(puce.filtre)
                    }
                }
            }
        }
    }
}
