/*
 * Finds the English wording of a French interface text in a fixed table of pairs. The constexpr
 * array holds views on string literals; enAnglais indexes them in a hash map on its first call,
 * then only reads that map. Some sentences are split over two keys, such as "Le serveur" (Does the
 * server) and "affiche-t-il ce code de vérification ?" (show this verification code?), so their
 * halves must be edited together. The array's size is written out and must follow its entries: one
 * pair too many does not compile, while too large a size leaves empty pairs at the end.
 */
#include "localization/TableTraduction.hpp"

#include <array>
#include <unordered_map>
#include <utility>

namespace causoir {

namespace {

using Paire = std::pair<std::string_view, std::string_view>;

// French key exactly as the screens pass it, with its spaces before ":" "?" ";", its "…" and
// its emoji.
constexpr std::array<Paire, 97> paires{{
    {"Serveur Causoir", "Causoir server"},
    {"Utiliser mon serveur Causoir", "Use my Causoir server"},
    {"Adresse du serveur", "Server address"},
    {"Code de jumelage", "Pairing code"},
    {"Nom de cet appareil", "Name of this device"},
    {"Sur un appareil déjà jumelé : Réglages > Serveur Causoir > Jumeler un appareil (ou, sur le "
     "serveur : causoir-serveur --jumeler). Entre ici son adresse et le code affiché.",
     "On a device that's already paired: Settings > Causoir server > Pair a device (or, on the "
     "server: causoir-serveur --jumeler). Enter its address and the code shown here."},
    {"Continuer", "Continue"},
    {"Le serveur", "Does the server"},
    {"affiche-t-il ce code de vérification ?", "show this verification code?"},
    {"Oui, jumeler", "Yes, pair"},
    {"Non, annuler", "No, cancel"},
    {"Jumelage annulé : les codes ne correspondaient pas.",
     "Pairing cancelled: the codes did not match."},
    {"adresse vide", "empty address"},
    {"adresse invalide", "invalid address"},
    {"port invalide", "invalid port"},
    {"ce n'est pas un serveur Causoir", "this is not a Causoir server"},
    {"connexion fermée", "connection closed"},
    {"connexion perdue", "connection lost"},
    {"délai dépassé", "timed out"},
    {"pas de certificat", "no certificate"},
    // The network stack's common failures, after "serveur injoignable : ".
    {"connexion refusée", "connection refused"},
    {"connexion réinitialisée", "connection reset"},
    {"hôte introuvable", "host not found"},
    {"réseau inaccessible", "network unreachable"},
    {"hôte inaccessible", "host unreachable"},
    {"opération annulée", "operation cancelled"},
    {"le certificat du serveur a changé : connexion refusée. S'il a été réinstallé, jumelle de "
     "nouveau.",
     "the server's certificate has changed: connection refused. If it was reinstalled, pair "
     "again."},
    {"le code de jumelage a 6 chiffres", "the pairing code has 6 digits"},
    {"le serveur n'a pas prouvé qu'il connaissait le code",
     "the server did not prove it knew the code"},
    {"réponse inattendue du serveur", "unexpected answer from the server"},
    {"serveur injoignable", "server unreachable"},
    {"appareil inconnu ou révoqué : jumelez-le de nouveau",
     "unknown or revoked device: pair it again"},
    {"code de jumelage invalide ou expiré", "invalid or expired pairing code"},
    {"Connexion…", "Connecting…"},
    {"Reconnexion…", "Reconnecting…"},
    {"Connecté à ton serveur Causoir", "Connected to your Causoir server"},
    {"Hors ligne", "Offline"},
    {"Version limitée (alpha) : client d'un Serveur Causoir, sans notifications push ni connexion "
     "des services.",
     "Limited version (alpha): a client for a Causoir Server, without push notifications or "
     "service sign-in."},
    {"Tout", "All"},
    {"Groupes", "Groups"},
    {"Aucune conversation", "No conversations"},
    {"Choisis une conversation", "Choose a conversation"},
    {"Chargement des conversations…", "Loading conversations…"},
    {"Aucun service n'est connecté sur ton serveur Causoir. Connecte-les sur le serveur.",
     "No service is connected on your Causoir server. Connect them on the server."},
    {"Hier", "Yesterday"},
    {"Épinglée", "Pinned"},
    {"Message", "Message"},
    {"Envoyer", "Send"},
    {"Envoi…", "Sending…"},
    {"Échec", "Failed"},
    {"Messages plus anciens", "Older messages"},
    {"Lecture seule", "Read only"},
    {"Image non reçue · Réessayer", "Image not received · Retry"},
    {"📷 Photo", "📷 Photo"},
    {"📎 Pièce jointe", "📎 Attachment"},
    {"Aujourd'hui", "Today"},
    {"Moi", "Me"},
    {"Réglages", "Settings"},
    {"OK", "OK"},
    {"Fermer", "Close"},
    {"Votre serveur", "Your server"},
    {"Adresse", "Address"},
    {"Cet appareil", "This device"},
    {"État", "Status"},
    {"Services", "Services"},
    {"Les services se connectent et se déconnectent sur le serveur.",
     "Services are connected and disconnected on the server."},
    {"Langue", "Language"},
    {"Automatique", "Automatic"},
    {"À propos", "About"},
    {"Version", "Version"},
    {"Déconnecter", "Sign out"},
    {"Ne plus utiliser ce serveur ?", "Stop using this server?"},
    {"Cet appareil se débranchera du serveur Causoir. Tes services restent connectés sur le "
     "serveur ; pour revenir, il faudra jumeler de nouveau avec un nouveau code.",
     "This device will disconnect from the Causoir server. Your services stay connected on the "
     "server; to come back, you will need to pair again with a new code."},
    {"Annuler", "Cancel"},
    {"prêt", "ready"},
    {"connexion", "connecting"},
    {"non connecté", "not connected"},
    {"association", "pairing"},
    {"reconnexion", "reconnecting"},
    {"téléphone hors ligne", "phone offline"},
    {"Les notifications push et la connexion des services viendront dans une prochaine version. "
     "Causoir se met à jour quand l'app est ouverte.",
     "Push notifications and service sign-in will come in a later version. Causoir refreshes while "
     "the app is open."},
    {"🚫 Message retiré", "🚫 Message removed"},
    {"📞 Appel", "📞 Call"},
    {"Historique effacé", "History cleared"},
    {"🔐 Le numéro de sécurité de cette personne a changé",
     "🔐 This person's safety number has changed"},
    {"⚠ Un message n'a pas pu être déchiffré : vérifie dans Signal sur le téléphone",
     "⚠ A message couldn't be decrypted: check in Signal on the phone"},
    // What screen readers say of a conversation's row besides its name.
    {"Non lu", "Unread"},
    {"En sourdine", "Muted"},
    // Under the pairing code while it does not hold six digits.
    {"6 chiffres", "6 digits"},
    // The action of a desktop notification, which opens its conversation.
    {"Ouvrir", "Open"},
    // Under a message whose sending failed; sends its text again.
    {"Réessayer", "Retry"},
    // What screen readers say of the user's messages once the server has them.
    {"Envoyé", "Sent"},
    {"Distribué", "Delivered"},
    {"Lu", "Read"},
    // What screen readers say of a picture, before its file name.
    {"Image", "Picture"},
    // The search field above the list, and what the list says when nothing matches.
    {"Rechercher", "Search"},
    {"Aucune conversation ne correspond à ta recherche", "No conversation matches your search"},
}};

} // namespace

// The comparison is byte for byte, with no trimming, case folding or Unicode normalisation.
// "Connexion…" with its ellipsis gives "Connecting…", "connexion" in lower case gives
// "connecting", and "Connexion" without the ellipsis gives none. A text joined from several keys
// misses too: "serveur injoignable : connexion refusée" is no key, though "serveur injoignable"
// and "connexion refusée" both are, so the parts have to be looked up before they are joined.
// Changing a French wording on a screen means changing its key here, otherwise traduire falls back
// to the French text in English mode.
std::optional<std::string_view> enAnglais(std::string_view francais) {
    // A static local is initialised once even when several threads arrive together, and later
    // calls only read the const map, so no lock is needed. The map copies the views, not the
    // characters; these belong to string literals, which last for the whole run. Keys must be
    // unique: the map keeps a single pair per key and drops a duplicate without any error, so one
    // French text cannot have two English meanings.
    static const std::unordered_map<std::string_view, std::string_view> table(paires.begin(),
                                                                              paires.end());
    // The lookup hashes the characters and not their address, so the argument may view a temporary
    // buffer that dies after the call. The view returned points at the table's literals, never
    // into the argument, so the caller may keep it.
    if (const auto trouve = table.find(francais); trouve != table.end())
        return trouve->second;
    // None differs from a pair whose two sides are equal: "OK" is found and gives "OK", while an
    // unknown text gives none, which traduire replaces with the French text itself.
    return std::nullopt;
}

} // namespace causoir
