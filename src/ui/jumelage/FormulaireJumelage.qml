import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The pairing form: help, address, code and device name, and "Continuer". The fields keep
// their contents while the verification panel replaces the form.
ColumnLayout {
    id: root

    required property ControleurJumelage controleur
    readonly property string nom: champNom.text
    readonly property bool peutContinuer: !root.controleur.occupe
        && root.controleur.peutContinuer(champAdresse.text, champCode.text)
    readonly property bool codeComplet: Formats.codeComplet(champCode.text)
    readonly property bool adresseVide: champAdresse.text.trim() === ""

    spacing: 14

    // Back from the verification panel (it always comes back with its reason), the keyboard
    // is where the user left the form.
    onVisibleChanged: {
        if (root.visible && root.controleur.erreur !== "")
            boutonContinuer.forceActiveFocus()
    }

    function continuer() {
        if (root.peutContinuer)
            root.controleur.continuer(champAdresse.text, champCode.text)
    }

    // What is typed in the code field shows in two groups, "123 456"; the caret keeps its
    // place among the numbers.
    function grouperCode() {
        const champ = champCode.champ
        const groupe = Formats.grouperCode(champ.text)
        if (groupe === champ.text)
            return
        const curseur = Formats.grouperCode(champ.text.substring(0, champ.cursorPosition)).length
        champ.text = groupe
        champ.cursorPosition = curseur
    }

    Label {
        id: aide
        objectName: "aideJumelage"
        readonly property string texte: Textes.traduire("Sur un appareil déjà jumelé : Réglages > Serveur Causoir > Jumeler un appareil (ou, sur le serveur : causoir-serveur --jumeler). Entre ici son adresse et le code affiché.")
        // The server's command is never cut at the end of a line (word joiners after its
        // hyphens: the font draws two no-break hyphens as one dash); screen readers get it as
        // it is typed.
        text: aide.texte.replace("causoir-serveur --jumeler",
                                 "causoir-\u2060serveur\u00A0-\u2060-\u2060jumeler")
        Accessible.name: aide.texte
        font: Theme.accroche
        color: Theme.texteSecondaire
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    ChampJumelage {
        id: champAdresse
        objectName: "champAdresse"
        etiquette: Textes.traduire("Adresse du serveur")
        placeholderText: "192.168.1.20 · causoir.local:47800"
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        Layout.fillWidth: true
        onValide: root.continuer()
    }
    ChampJumelage {
        id: champCode
        objectName: "champCode"
        etiquette: Textes.traduire("Code de jumelage")
        placeholderText: "123 456"
        inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        // Why "Continuer" waits, while it does.
        aide: root.codeComplet ? "" : Textes.traduire("6 chiffres")
        Layout.fillWidth: true
        onValide: root.continuer()

        Connections {
            target: champCode.champ
            function onTextEdited() { root.grouperCode() }
        }
    }
    ChampJumelage {
        id: champNom
        objectName: "champNom"
        etiquette: Textes.traduire("Nom de cet appareil")
        placeholderText: "iPhone"
        text: root.controleur.nomParDefaut
        Layout.fillWidth: true
        onValide: root.continuer()
    }
    Bouton {
        id: boutonContinuer
        objectName: "boutonContinuer"
        text: Textes.traduire("Continuer")
        occupe: root.controleur.occupe
        enabled: root.peutContinuer
        Accessible.description: root.peutContinuer || root.controleur.occupe ? ""
            : [root.adresseVide ? Textes.traduire("Adresse du serveur") : "",
               root.codeComplet ? "" : Textes.traduire("6 chiffres")].filter(t => t !== "").join(", ")
        Layout.fillWidth: true
        onClicked: root.continuer()
    }
}
