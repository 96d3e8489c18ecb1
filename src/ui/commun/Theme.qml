pragma Singleton
import QtQuick

// The palette and the named text styles of every screen. Sizes are device-independent pixels,
// the phone's points.
QtObject {
    readonly property color fond: "#1C1C1E"
    readonly property color fondListe: "#252527"
    readonly property color fondFil: "#000000"
    readonly property color surface: "#2C2C2E"
    readonly property color champ: "#333336"
    readonly property color surfaceReactions: "#3A3A3C"
    readonly property color separateur: "#333335"
    readonly property color blanc: "#FFFFFF"
    readonly property color texteSecondaire: "#C7C7CC"
    readonly property color texteDiscret: "#8E8E93"
    readonly property color texteApercu: "#A0A0A5"
    readonly property color accent: "#2F6BFF"
    readonly property color nomExpediteur: "#F08A6C"
    readonly property color metaEnvoye: Qt.rgba(1, 1, 1, 0.7)
    readonly property color echecEnvoi: "#FFB4AE"
    readonly property color rouge: "#FF453A"
    readonly property color vert: "#30D158"
    readonly property color ambre: "#D97706"
    readonly property color avatarDefaut: "#3B82F6"

    readonly property font grandTitre: Qt.font({ pixelSize: 34, weight: Font.Bold })
    readonly property font titre: Qt.font({ pixelSize: 17, weight: Font.DemiBold })
    readonly property font corps: Qt.font({ pixelSize: 17 })
    readonly property font accroche: Qt.font({ pixelSize: 16 })
    readonly property font sousTitre: Qt.font({ pixelSize: 15 })
    readonly property font notePied: Qt.font({ pixelSize: 13 })
    readonly property font legende: Qt.font({ pixelSize: 12 })
    readonly property font legende2: Qt.font({ pixelSize: 11 })
    // The verification code: large digits of equal width.
    readonly property font code: Qt.font({ family: "monospace", pixelSize: 44, weight: Font.Bold })

    // Where the drawings of the resources live.
    function image(nom) { return "qrc:/images/" + nom + ".svg" }
    function symbole(nom) { return "qrc:/images/symboles/" + nom + ".svg" }
}
