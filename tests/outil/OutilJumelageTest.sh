#!/bin/sh
# causoir-outil paired with the test server program, end to end, in a private home, D-Bus
# session and keyring.
# Usage: OutilJumelageTest.sh OUTIL SERVEUR ENVIRONNEMENT_SH
set -eu
outil=$1 serveur=$2 environnement=$3

. "$(dirname "$0")/EssaiPrive.sh"
ligne() { sed -n "s/^$2: //p" "$1"; }

demarrerServeur --code "123 456"
verification=$(ligne "$prive/serveur.txt" "code de vérification")
empreinte=$(ligne "$prive/serveur.txt" empreinte)
hote=$(uname -n)

compagnon config 2>"$prive/config.txt" && echoue "config sans rien d'enregistré"
grep -qx "aucune configuration enregistrée" "$prive/config.txt" || echoue "config vide"

# The user sees different codes and says no: nothing is paired or stored.
echo non | compagnon jumeler "$adresse" "$code" >"$prive/non.txt" 2>&1 &&
    echoue "jumelage refusé par l'utilisateur réussi"
grep -qx "code de vérification: $verification" "$prive/non.txt" || echoue "code montré"
grep -q "Jumelage annulé : les codes ne correspondaient pas." "$prive/non.txt" ||
    echoue "annulation"
compagnon config 2>/dev/null && echoue "configuration enregistrée après un non"

# Confirmed on the terminal, under the machine's name.
echo Oui | compagnon jumeler "$adresse" "$code" >"$prive/oui.txt" 2>&1 || echoue "jumelage"
grep -qx "code de vérification: $verification" "$prive/oui.txt" || echoue "code confirmé"
grep -qx "jumelé sous le nom: $hote" "$prive/oui.txt" || echoue "nom de la machine"
compagnon config >"$prive/config.txt" || echoue "config après jumelage"
printf 'adresse: %s\nnom: %s\nempreinte: %s\n' "$adresse" "$hote" "$empreinte" |
    cmp -s - "$prive/config.txt" || echoue "configuration montrée"

# Paired again without the question: the new configuration replaces the first.
compagnon jumeler " $adresse " 12-34-56 --oui --nom "  Portable  " </dev/null \
    >"$prive/oui2.txt" 2>&1 || echoue "second jumelage"
grep -qx "jumelé sous le nom: Portable" "$prive/oui2.txt" || echoue "nom choisi"
compagnon config | grep -qx "nom: Portable" || echoue "configuration remplacée"

"$outil" --langue en jumeler "$adresse" 654321 --oui >"$prive/faux.txt" 2>&1 &&
    echoue "mauvais code accepté"
grep -qx "invalid or expired pairing code" "$prive/faux.txt" || echoue "refus du serveur"
compagnon jumeler "$adresse" 12345 --oui >"$prive/court.txt" 2>&1 && echoue "code de 5 chiffres"
grep -qx "le code de jumelage a 6 chiffres" "$prive/court.txt" || echoue "code trop court"

# The secrets never reach the output: neither the code typed nor any token issued.
jetons=$(grep -o '[0-9a-f]\{64\}' "$prive/serveur/appareils.json") || echoue "aucun jeton émis"
for secret in 123456 "123 456" $jetons; do
    if grep -q "$secret" "$prive"/non.txt "$prive"/oui*.txt "$prive"/config.txt \
        "$prive"/faux.txt "$prive"/court.txt; then
        echoue "un secret est affiché"
    fi
done

compagnon oublier || echoue "oublier"
compagnon config 2>/dev/null && echoue "configuration restée après oublier"
exit 0
