import QtQuick
import Causoir

// The top of the screens: the pairing screen while no server is paired, a fresh list once one
// is, over the background colour.
Rectangle {
    id: root

    color: Theme.fond

    Loader {
        anchors.fill: parent
        sourceComponent: Depot.apparie ? liste : jumelage
    }

    Component {
        id: liste
        ListeView {}
    }
    Component {
        id: jumelage
        JumelageView {}
    }
}
