import QtQuick
import QtQuick.Layouts
import Causoir

// The language choice; every screen follows it at once.
SectionReglages {
    id: root

    titre: Textes.traduire("Langue")

    LigneReglage {
        premiere: true
        margeVerticale: 8

        SelecteurSegments {
            objectName: "selecteurLangue"
            choix: [
                { valeur: "auto", texte: Textes.traduire("Automatique") },
                { valeur: "fr", texte: "Français" },
                { valeur: "en", texte: "English" }
            ]
            valeur: Langue.choix
            Accessible.name: Textes.traduire("Langue")
            Layout.fillWidth: true
            onChoisi: (valeur) => Langue.choix = valeur
        }
    }
}
