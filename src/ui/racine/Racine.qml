import QtQuick
import Causoir

// The top of the screens: once the stored configuration is read, the pairing screen while no
// server is paired, a fresh list once one is, over the background colour.
Rectangle {
    id: root

    color: Theme.fond

    Loader {
        anchors.fill: parent
        sourceComponent: !Depot.configChargee ? null : Depot.apparie ? liste : jumelage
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
