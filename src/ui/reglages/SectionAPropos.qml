import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The banner, the version and the note on what the limited version leaves out.
SectionReglages {
    id: root

    titre: Textes.traduire("À propos")

    LigneReglage {
        premiere: true
        margeVerticale: 8

        BandeauLimite {
            Layout.fillWidth: true
            Layout.leftMargin: -4
            Layout.rightMargin: -4
        }
    }
    LigneValeur {
        etiquette: Textes.traduire("Version")
        valeur: Formats.texteVersion
    }
    LigneReglage {
        Label {
            text: Textes.traduire("Les notifications push et la connexion des services viendront dans une prochaine version. Causoir se met à jour quand l'app est ouverte.")
            font: Theme.notePied
            color: Theme.texteDiscret
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
