import QtQuick
import QtQuick.Controls
import Causoir

// A button of the screens, in one of four looks: "plein" (prominent, filled with the accent),
// "borde" (bordered, accent text on a light tint), "destructif" (red text on a light red tint)
// or "texte" (plain accent text, for bars). Full keyboard and screen-reader use: Enter and the
// press action trigger it like a click, and only while it is enabled.
Button {
    id: root

    property string genre: "plein"
    // Shows a spinner before the title while work runs.
    property bool occupe: false

    readonly property color teinte: root.genre === "destructif" ? Theme.rouge : Theme.accent

    implicitHeight: Math.max(root.genre === "plein" ? 48 : 44,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 12
    font: root.genre === "plein" ? Qt.font({ pixelSize: Theme.corps.pixelSize, weight: Font.Bold })
                                 : Theme.corps
    // Dimmed while it cannot be used; not while it works, with its spinner.
    opacity: root.enabled || root.occupe ? 1 : 0.45

    // The title stays centred; the spinner sits before it without pushing it aside.
    contentItem: Item {
        implicitWidth: titre.implicitWidth
        implicitHeight: titre.implicitHeight

        Indicateur {
            objectName: "indicateurBouton"
            visible: root.occupe
            anchors.right: titre.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            couleur: titre.color
        }
        Label {
            id: titre
            anchors.centerIn: parent
            text: root.text
            font: root.font
            color: root.genre === "plein" ? Theme.blanc : root.teinte
            // The button itself carries the name.
            Accessible.ignored: true
        }
    }

    background: Rectangle {
        radius: 12
        visible: root.genre !== "texte" || root.visualFocus
        color: root.genre === "plein" ? (root.down ? Qt.darker(root.teinte, 1.2) : root.teinte)
             : root.genre === "texte" ? "transparent"
             : Qt.rgba(root.teinte.r, root.teinte.g, root.teinte.b, root.down ? 0.3 : 0.16)
        border.color: Theme.blanc
        border.width: root.visualFocus ? 2 : 0
    }

    Accessible.name: root.text
    Accessible.onPressAction: root.declencher()
    Keys.onReturnPressed: root.declencher()
    Keys.onEnterPressed: root.declencher()

    function declencher() {
        if (root.enabled)
            root.clicked()
    }
}
