pragma Singleton
import QtQuick
import Causoir

// The texts that follow the language choice. Each function reads Langue.choix before asking the
// core, so that the binding calling it depends on the choice and is redrawn when it changes.
// Translated texts come with their French typography (Formats.typographie), which texts from
// the server get where they are shown.
QtObject {
    function traduire(francais) {
        return Langue.choix, Formats.typographie(Langue.traduire(francais))
    }
    function dateLigne(temps) {
        return Langue.choix, Formats.dateLigne(temps)
    }
    function heureMessage(temps) {
        return Langue.choix, Formats.heureMessage(temps)
    }
    function jourSeparateur(temps) {
        return Langue.choix, Formats.jourSeparateur(temps)
    }
}
