import QtQuick
import QtQuick.Controls

// One choice among several (a filter chip, a language segment), drawn by its owner: a radio
// button for screen readers and the keyboard, checked from the first display while `choisi`.
// Choosing it emits `clicked`; the owner makes it `choisi`. The chosen one stays chosen.
RadioButton {
    id: root

    property bool choisi: false

    checked: root.choisi
    indicator: null
    spacing: 0
    Accessible.name: root.text
    // What a screen reader does to a radio button, and to any button.
    Accessible.onToggleAction: root.clicked()
    Accessible.onPressAction: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
}
