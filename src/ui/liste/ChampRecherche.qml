import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The search field above the list: the list narrows as the user types. Escape clears it; its
// placeholder is also its accessible name.
Rectangle {
    id: root

    property alias text: champ.text

    // Gives the field the keyboard, its text selected so that typing replaces it.
    function chercher() {
        champ.forceActiveFocus(Qt.ShortcutFocusReason)
        champ.selectAll()
    }

    implicitHeight: champ.implicitHeight + 8
    color: Theme.fond

    TextField {
        id: champ
        objectName: "champRecherche"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        leftPadding: 38
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        font: Theme.corps
        color: Theme.blanc
        placeholderText: Textes.traduire("Rechercher")
        placeholderTextColor: Theme.texteDiscret
        selectByMouse: true
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        background: Rectangle {
            radius: 10
            color: Theme.champ
            border.width: champ.activeFocus ? 2 : 0
            border.color: Theme.accent

            Pictogramme {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 17
                height: 17
                source: Theme.symbole("magnifyingglass")
                couleur: Theme.texteDiscret
            }
        }
        Accessible.name: champ.placeholderText
        Keys.onEscapePressed: event => {
            event.accepted = champ.text !== ""
            champ.clear()
        }
    }
}
