import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// The services the server reports, in the user's order, with their accounts and states, live.
SectionReglages {
    id: root

    // A service's state as the store holds it (undefined when it has none yet), in words.
    function libelleEtatService(etat) {
        if (etat === undefined)
            return "…"
        switch (etat) {
        case "ready": return Textes.traduire("prêt")
        case "unpaired": return Textes.traduire("non connecté")
        case "pairing": return Textes.traduire("association")
        case "reconnecting": return Textes.traduire("reconnexion")
        case "phone_offline": return Textes.traduire("téléphone hors ligne")
        default: return Textes.traduire("connexion")
        }
    }

    titre: Textes.traduire("Services")
    pied: Textes.traduire("Les services se connectent et se déconnectent sur le serveur.")

    Repeater {
        model: Depot.servicesVisibles

        delegate: LigneReglage {
            id: ligne

            required property var modelData
            required property int index
            readonly property string compte: Depot.comptes[ligne.modelData.nom] ?? ""

            premiere: ligne.index === 0
            margeVerticale: 8

            Pictogramme {
                source: Theme.image("service-" + ligne.modelData.nom)
                rayon: 7
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
            }
            ColumnLayout {
                spacing: 1
                Layout.fillWidth: true

                Label {
                    text: ligne.modelData.titre
                    font: Theme.corps
                    color: Theme.blanc
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    visible: ligne.compte !== ""
                    text: Formats.typographie(ligne.compte)
                    font: Theme.legende
                    color: Theme.texteDiscret
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
            }
            Label {
                objectName: "etatService-" + ligne.modelData.nom
                text: root.libelleEtatService(Depot.etats[ligne.modelData.nom])
                font: Theme.notePied
                color: Theme.texteDiscret
            }
        }
    }
}
