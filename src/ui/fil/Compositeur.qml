import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The composer: a field that grows from one to six lines, then scrolls (Return makes a new
// line), and the send button, enabled while the text is not blank. Sending hands the text as
// typed to the thread and empties the field; the focus stays where it was. The text typed is
// the conversation's draft: it is there again when the thread comes back.
Rectangle {
    id: root

    required property EtatFil etat
    property alias texte: zone.text

    readonly property bool vide: root.etat.estVide(zone.text)

    implicitHeight: rangee.implicitHeight + 16
    color: Theme.fond

    Component.onCompleted: root.reprendreBrouillon()

    function reprendreBrouillon() {
        zone.text = Brouillons.texte(root.etat.conv)
        zone.cursorPosition = zone.length
    }

    Connections {
        target: root.etat
        function onConvChanged() { root.reprendreBrouillon() }
    }

    // A text is about to leave, before its row comes.
    signal envoi()

    function envoyerTexte() {
        if (root.vide)
            return
        root.envoi()
        root.etat.envoyer(zone.text)
        zone.text = ""
        // The button goes disabled: the next message is typed where this one was.
        zone.forceActiveFocus()
    }

    FontMetrics {
        id: mesures
        font: Theme.corps
    }

    RowLayout {
        id: rangee
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        ScrollView {
            id: defilement
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            Layout.preferredHeight: Math.min(zone.implicitHeight,
                                             6 * mesures.lineSpacing + zone.topPadding
                                             + zone.bottomPadding)
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            TextArea {
                id: zone
                objectName: "champMessage"
                leftPadding: 14
                rightPadding: 14
                topPadding: 9
                bottomPadding: 9
                wrapMode: TextEdit.Wrap
                font: Theme.corps
                color: Theme.blanc
                placeholderText: Textes.traduire("Message")
                placeholderTextColor: Theme.texteDiscret
                background: Rectangle {
                    radius: 20
                    color: Theme.champ
                    border.width: zone.activeFocus ? 1 : 0
                    border.color: Theme.accent
                }
                Accessible.name: Textes.traduire("Message")
                onTextChanged: Brouillons.garder(root.etat.conv, zone.text)
                // Tab leaves the field rather than typing a tab, so the keyboard reaches the
                // send button.
                Keys.onTabPressed: zone.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: zone.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }

        Bouton {
            id: bouton
            objectName: "boutonEnvoyer"
            Layout.alignment: Qt.AlignBottom
            genre: "texte"
            padding: 2
            implicitWidth: 40
            implicitHeight: 40
            enabled: !root.vide
            opacity: 1
            // A click leaves the focus in the field, so that the keyboard stays up.
            focusPolicy: Qt.TabFocus
            text: Textes.traduire("Envoyer")
            contentItem: Pictogramme {
                source: Theme.symbole("arrow.up.circle.fill")
                couleur: bouton.enabled ? Theme.accent : Theme.texteDiscret
            }
            onClicked: root.envoyerTexte()
        }
    }
}
