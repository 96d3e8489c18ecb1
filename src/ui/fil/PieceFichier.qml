import QtQuick
import QtQuick.Controls
import Causoir

// An attachment that is not a picture: its name after a paperclip, on a rounded plate. Not a
// button: files are not opened here.
Label {
    id: root

    property bool deMoi

    padding: 10
    font: Theme.sousTitre
    color: Theme.blanc
    wrapMode: Text.Wrap
    background: Rectangle {
        radius: 16
        color: root.deMoi ? Theme.accent : Theme.surface
    }
}
