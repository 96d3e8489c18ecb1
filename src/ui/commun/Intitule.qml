import QtQuick
import Causoir

// A heading: a screen's title, a section's header, a dialog's title. Screen readers announce
// it as a heading (a Label would always be plain text to them in this Qt).
Text {
    id: root

    color: Theme.blanc
    Accessible.role: Accessible.Heading
    Accessible.name: root.text
}
