import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// One conversation of the list: avatar with its service's badge, name, mute and pin marks,
// date, preview and unread dot. Activating it (click, Enter, or the screen reader's press
// action) emits `ouvrir`.
ItemDelegate {
    id: root

    required property int index
    required property string identifiant
    required property string nom
    required property string apercu
    required property string heure
    required property bool nonLu
    required property bool pastille
    required property bool epinglee
    required property bool sourdine
    required property bool groupe
    required property var couleur
    required property string initiales
    required property string avatar
    required property string service

    // Its thread is the one shown beside the list.
    property bool ouverte: false

    signal ouvrir(string identifiant)

    objectName: "ligneConv-" + root.identifiant
    topPadding: 10
    bottomPadding: 10
    leftPadding: 14
    rightPadding: 14
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: root.nom
    Accessible.description: [root.nonLu ? Textes.traduire("Non lu") : "",
                             root.sourdine ? Textes.traduire("En sourdine") : "",
                             root.epinglee ? Textes.traduire("Épinglée") : "", root.apercu,
                             root.heure].filter(texte => texte !== "").join(", ")
    Accessible.onPressAction: root.ouvrir(root.identifiant)
    Keys.onReturnPressed: root.ouvrir(root.identifiant)
    Keys.onEnterPressed: root.ouvrir(root.identifiant)
    onClicked: root.ouvrir(root.identifiant)

    background: Rectangle {
        color: root.down || root.ouverte ? Theme.surface : Theme.fondListe
        border.width: root.visualFocus ? 2 : 0
        border.color: Theme.accent

        Rectangle {
            x: root.leftPadding + 52 + 12
            width: parent.width - x
            height: 1
            anchors.bottom: parent.bottom
            color: Theme.separateur
        }
    }

    contentItem: RowLayout {
        spacing: 12

        AvatarConv {
            chemin: root.avatar
            couleur: root.couleur
            initiales: root.initiales
            groupe: root.groupe
            service: root.service
            taille: 52
            logo: true
            Layout.alignment: Qt.AlignVCenter
        }

        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true

            RowLayout {
                spacing: 4
                Layout.fillWidth: true

                Label {
                    text: Formats.typographie(root.nom)
                    font: Qt.font({ pixelSize: Theme.corps.pixelSize,
                                    weight: root.nonLu ? Font.Bold : Font.DemiBold })
                    color: Theme.blanc
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                    Layout.rightMargin: 2
                    Layout.alignment: Qt.AlignBaseline
                }
                Pictogramme {
                    objectName: "sourdine"
                    visible: root.sourdine
                    source: Theme.symbole("bell.slash.fill")
                    couleur: Theme.texteDiscret
                    Layout.preferredWidth: Theme.legende2.pixelSize
                    Layout.preferredHeight: Theme.legende2.pixelSize
                    Layout.alignment: Qt.AlignVCenter
                }
                Pictogramme {
                    objectName: "epingle"
                    visible: root.epinglee
                    source: Theme.symbole("pin.fill")
                    couleur: Theme.texteDiscret
                    Layout.preferredWidth: Theme.legende2.pixelSize
                    Layout.preferredHeight: Theme.legende2.pixelSize
                    Layout.alignment: Qt.AlignVCenter
                }
                Label {
                    text: root.heure
                    font: Theme.legende
                    color: root.nonLu ? Theme.accent : Theme.texteDiscret
                    Layout.alignment: Qt.AlignBaseline
                }
            }

            RowLayout {
                spacing: 6
                Layout.fillWidth: true

                Label {
                    text: Formats.typographie(root.apercu)
                    font: Qt.font({ pixelSize: Theme.sousTitre.pixelSize,
                                    weight: root.nonLu ? Font.DemiBold : Font.Normal })
                    color: root.nonLu ? Theme.texteSecondaire : Theme.texteApercu
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
                Rectangle {
                    objectName: "pastille"
                    visible: root.pastille
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.accent
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }
    }
}
