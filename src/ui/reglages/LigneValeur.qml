import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// A label and its value; a long value is shortened in the middle, so that both ends of an
// address stay visible.
LigneReglage {
    id: root

    property string etiquette
    property string valeur

    Label {
        text: root.etiquette
        font: Theme.corps
        color: Theme.blanc
        Layout.minimumWidth: implicitWidth
    }
    Label {
        text: root.valeur
        font: Theme.corps
        color: Theme.texteDiscret
        elide: Text.ElideMiddle
        horizontalAlignment: Text.AlignRight
        Layout.fillWidth: true
    }
}
