import QtQuick
import Causoir

// One conversation of the list: avatar with its service's badge, name, mute and pin marks,
// date, preview and unread dot. Activating it (click, Enter, Space, or the screen reader's
// press action) emits `ouvrir`. Tab and Shift+Tab go from row to row in the list's order.
// Plain items rather than controls: thousands of rows scroll past. Reused by the view:
// everything shown follows the row's roles.
Rectangle {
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

    // Held down by the pointer or by Space.
    readonly property bool enfoncee: appui.pressed || root.espace
    property bool espace: false
    // The focus came with a press: no focus frame then, as for any control.
    property bool parPression: false

    signal ouvrir(string identifiant)

    readonly property real marge: 14
    readonly property real coteAvatar: 52
    readonly property real hauteurContenu: Math.max(root.coteAvatar, textes.height)

    objectName: "ligneConv-" + root.identifiant
    implicitHeight: root.hauteurContenu + 20
    color: root.enfoncee || root.ouverte ? Theme.surface : Theme.fondListe
    border.width: root.activeFocus && !root.parPression ? 2 : 0
    border.color: Theme.accent
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: root.nom
    Accessible.description: [root.nonLu ? Textes.traduire("Non lu") : "",
                             root.sourdine ? Textes.traduire("En sourdine") : "",
                             root.epinglee ? Textes.traduire("Épinglée") : "", root.apercu,
                             root.heure].filter(texte => texte !== "").join(", ")
    Accessible.focusable: true
    Accessible.onPressAction: root.ouvrir(root.identifiant)
    Keys.onReturnPressed: root.ouvrir(root.identifiant)
    Keys.onEnterPressed: root.ouvrir(root.identifiant)
    Keys.onSpacePressed: event => {
        if (!event.isAutoRepeat)
            root.espace = true
    }
    Keys.onReleased: event => {
        if (event.key !== Qt.Key_Space || event.isAutoRepeat || !root.espace)
            return
        root.espace = false
        root.ouvrir(root.identifiant)
    }
    Keys.onTabPressed: root.tabuler(true)
    Keys.onBacktabPressed: root.tabuler(false)

    onActiveFocusChanged: {
        if (!root.activeFocus) {
            root.parPression = false
            root.espace = false
        }
    }
    // Another conversation's row from now on: nothing of this one's is kept.
    ListView.onPooled: {
        root.focus = false
        root.espace = false
    }

    // The next row, or the previous one, brought into view, takes the focus; past either end,
    // the first control outside the list.
    function tabuler(enAvant) {
        const vue = root.ListView.view
        const rang = root.index + (enAvant ? 1 : -1)
        const raison = enAvant ? Qt.TabFocusReason : Qt.BacktabFocusReason
        if (vue && rang >= 0 && rang < vue.count) {
            vue.positionViewAtIndex(rang, ListView.Contain)
            const ligne = vue.itemAtIndex(rang)
            if (ligne) {
                ligne.forceActiveFocus(raison)
                return
            }
        }
        let suivant = root.nextItemInFocusChain(enAvant)
        while (suivant && suivant !== root && suivant.parent === root.parent)
            suivant = suivant.nextItemInFocusChain(enAvant)
        if (suivant)
            suivant.forceActiveFocus(raison)
    }

    TapHandler {
        id: appui
        onPressedChanged: {
            if (!appui.pressed)
                return
            root.parPression = true
            root.forceActiveFocus(Qt.MouseFocusReason)
        }
        onTapped: root.ouvrir(root.identifiant)
    }

    Rectangle {
        x: root.marge + root.coteAvatar + 12
        width: root.width - x
        height: 1
        anchors.bottom: parent.bottom
        color: Theme.separateur
    }

    AvatarConv {
        x: root.marge
        y: 10 + (root.hauteurContenu - height) / 2
        chemin: root.avatar
        couleur: root.couleur
        initiales: root.initiales
        groupe: root.groupe
        service: root.service
        taille: root.coteAvatar
        logo: true
    }

    // The name line over the preview, centred beside the avatar.
    Item {
        id: textes
        x: root.marge + root.coteAvatar + 12
        y: 10 + (root.hauteurContenu - height) / 2
        width: root.width - x - root.marge
        // Lines start on whole points, as in a layout.
        readonly property real hautApercu: Math.ceil(nomConv.height) + 3

        height: textes.hautApercu + Math.max(apercu.height, root.pastille ? 10 : 0)

        Text {
            id: nomConv
            anchors.left: parent.left
            anchors.right: marques.left
            anchors.rightMargin: 2 + 4
            text: Formats.typographie(root.nom)
            font: Qt.font({ pixelSize: Theme.corps.pixelSize,
                            weight: root.nonLu ? Font.Bold : Font.DemiBold })
            color: Theme.blanc
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        // The mute and pin marks, then the date, at the end of the name line.
        Row {
            id: marques
            anchors.right: heure.left
            anchors.rightMargin: root.sourdine || root.epinglee ? 4 : 0
            anchors.verticalCenter: nomConv.verticalCenter
            spacing: 4

            Pictogramme {
                objectName: "sourdine"
                visible: root.sourdine
                width: Theme.legende2.pixelSize
                height: Theme.legende2.pixelSize
                source: Theme.symbole("bell.slash.fill")
                couleur: Theme.texteDiscret
            }
            Pictogramme {
                objectName: "epingle"
                visible: root.epinglee
                width: Theme.legende2.pixelSize
                height: Theme.legende2.pixelSize
                source: Theme.symbole("pin.fill")
                couleur: Theme.texteDiscret
            }
        }
        Text {
            id: heure
            anchors.right: parent.right
            anchors.baseline: nomConv.baseline
            text: root.heure
            font: Theme.legende
            color: root.nonLu ? Theme.accent : Theme.texteDiscret
        }

        Text {
            id: apercu
            y: textes.hautApercu + (textes.height - textes.hautApercu - height) / 2
            width: parent.width - (root.pastille ? 10 + 6 : 0)
            text: Formats.typographie(root.apercu)
            font: Qt.font({ pixelSize: Theme.sousTitre.pixelSize,
                            weight: root.nonLu ? Font.DemiBold : Font.Normal })
            color: root.nonLu ? Theme.texteSecondaire : Theme.texteApercu
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        Rectangle {
            objectName: "pastille"
            visible: root.pastille
            anchors.right: parent.right
            y: apercu.y + (apercu.height - height) / 2
            width: 10
            height: 10
            radius: 5
            color: Theme.accent
        }
    }
}
