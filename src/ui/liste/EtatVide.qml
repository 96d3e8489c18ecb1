import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Causoir

// What the list shows instead of rows: nothing found for the search, no service on the
// server, no conversation, or (before the link and the preferences are there) a spinner while
// conversations load.
Item {
    id: root

    // What the search field holds.
    property string recherche
    readonly property bool branche: Depot.etatLien === "branche"
    readonly property string texte:
        root.recherche !== "" ? "Aucune conversation ne correspond à ta recherche"
        : root.branche && Depot.services.length === 0
            ? "Aucun service n'est connecté sur ton serveur Causoir. Connecte-les sur le serveur."
            : root.branche && Depot.marquesRecues ? "Aucune conversation"
                                                : "Chargement des conversations…"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 30
        spacing: 10

        Item { Layout.fillHeight: true }
        Indicateur {
            visible: root.texte === "Chargement des conversations…"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "etatVide"
            text: Textes.traduire(root.texte)
            font: Theme.accroche
            color: Theme.texteDiscret
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
    }
}
