import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// One labelled field of the pairing form, with an optional help under it; the label is also
// the field's accessible name, and the help is read next.
ColumnLayout {
    id: root

    property alias etiquette: titre.text
    property alias text: champ.text
    property alias placeholderText: champ.placeholderText
    property alias inputMethodHints: champ.inputMethodHints
    property alias champ: champ
    // Shown under the field while not empty.
    property alias aide: aide.text

    // Enter in the field.
    signal valide()

    spacing: 6

    Label {
        id: titre
        font: Qt.font({ pixelSize: Theme.notePied.pixelSize, weight: Font.DemiBold })
        color: Theme.texteDiscret
        Accessible.ignored: true
    }
    TextField {
        id: champ
        Layout.fillWidth: true
        padding: 12
        font: Theme.corps
        color: Theme.blanc
        placeholderTextColor: Theme.texteDiscret
        selectByMouse: true
        // No automatic capitals or corrections: addresses, codes and names are typed as meant.
        inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        background: Rectangle {
            radius: 10
            color: Theme.champ
            border.width: champ.activeFocus ? 2 : 0
            border.color: Theme.accent
        }
        Accessible.name: titre.text
        onAccepted: root.valide()
    }
    Label {
        id: aide
        objectName: root.objectName + "-aide"
        visible: aide.text !== ""
        font: Theme.notePied
        color: Theme.texteDiscret
    }
}
