import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The paired server, this device and the link, live.
SectionReglages {
    id: root

    readonly property bool branche: Depot.etatLien === "branche"

    function libelleEtatLien(etat) {
        switch (etat) {
        case "connexion": return Textes.traduire("Connexion…")
        case "reconnexion": return Textes.traduire("Reconnexion…")
        case "branche": return Textes.traduire("Connecté à ton serveur Causoir")
        default: return Textes.traduire("Hors ligne")
        }
    }

    titre: Textes.traduire("Votre serveur")

    LigneValeur {
        premiere: true
        etiquette: Textes.traduire("Adresse")
        valeur: Depot.adresse
    }
    LigneValeur {
        etiquette: Textes.traduire("Cet appareil")
        valeur: Depot.nomAppareil
    }
    LigneReglage {
        Label {
            text: Textes.traduire("État")
            font: Theme.corps
            color: Theme.blanc
            Layout.fillWidth: true
            Layout.minimumWidth: implicitWidth
        }
        Rectangle {
            objectName: "pointEtat"
            width: 8
            height: 8
            radius: 4
            color: root.branche ? Theme.vert : Theme.ambre
        }
        Label {
            objectName: "etatLien"
            text: root.libelleEtatLien(Depot.etatLien)
            font: Theme.corps
            color: Theme.texteDiscret
            // Its lines start right after the dot when it wraps.
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
        }
    }
    LigneReglage {
        visible: Depot.erreurLien !== "" && !root.branche

        Label {
            objectName: "erreurLien"
            text: Formats.typographie(Depot.erreurLien)
            font: Theme.notePied
            color: Theme.rouge
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }
}
