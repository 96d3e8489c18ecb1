import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// One row of a settings section: its content in a row with the form's insets, and a separator
// above it unless it is the first row.
Item {
    id: root

    property bool premiere: false
    default property alias contenu: rangee.data
    property int margeVerticale: 11

    implicitHeight: Math.max(44, rangee.implicitHeight + 2 * root.margeVerticale)
    Layout.fillWidth: true

    Rectangle {
        visible: !root.premiere
        x: 16
        width: parent.width - 16
        height: 1
        color: Theme.separateur
    }
    RowLayout {
        id: rangee
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: root.margeVerticale
        anchors.bottomMargin: root.margeVerticale
        spacing: 10
    }
}
