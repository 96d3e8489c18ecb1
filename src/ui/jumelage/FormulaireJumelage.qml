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

    spacing: 14

    function continuer() {
        if (root.peutContinuer)
            root.controleur.continuer(champAdresse.text, champCode.text)
    }

    Label {
        text: Textes.traduire("Sur un appareil déjà jumelé : Réglages > Serveur Causoir > Jumeler un appareil (ou, sur le serveur : causoir-serveur --jumeler). Entre ici son adresse et le code affiché.")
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
        Layout.fillWidth: true
        onValide: root.continuer()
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
        objectName: "boutonContinuer"
        text: Textes.traduire("Continuer")
        occupe: root.controleur.occupe
        enabled: root.peutContinuer
        Layout.fillWidth: true
        onClicked: root.continuer()
    }
}
