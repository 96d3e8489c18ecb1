#!/bin/sh
# causoir-outil as a headless client of the test server: the list, a thread paged back, a text
# confirmed and one that fails.
# Usage: OutilDepotTest.sh OUTIL SERVEUR ENVIRONNEMENT_SH
set -eu
outil=$1 serveur=$2 environnement=$3

. "$(dirname "$0")/EssaiPrive.sh"
lignes() { wc -l <"$1" | tr -d ' '; }

demarrerServeur
compagnon liste 2>"$prive/sans-config.txt" && echoue "liste sans configuration"
compagnon jumeler "$adresse" "$code" --oui >"$prive/jumelage.txt" 2>&1 || echoue "jumelage"

# The pinned conversation first, then the others; every row a JSON object with its fields.
compagnon liste >"$prive/liste.txt" || echoue "liste"
head -n 1 "$prive/liste.txt" | grep -q '^{"id":"s:58213","name":"Léa Tremblay",.*"pinned":true' ||
    echoue "conversation épinglée en tête"
[ "$(lignes "$prive/liste.txt")" -ge 5 ] || echoue "liste trop courte"
grep -v '"unread":\(true\|false\),"mentions":[0-9]*,"pinned":\(true\|false\),"muted":\(true\|false\)}$' \
    "$prive/liste.txt" && echoue "champs d'une rangée"
compagnon liste --filtre messenger >"$prive/messenger.txt" || echoue "liste messenger"
grep -v '^{"id":"m:' "$prive/messenger.txt" && echoue "filtre messenger"
compagnon liste --filtre Signal 2>/dev/null && echoue "service inconnu accepté"

# The latest page, then one more page of older messages in front.
compagnon fil s:58213 >"$prive/fil.txt" || echoue "fil"
compagnon fil s:58213 --anciens 1 >"$prive/fil-anciens.txt" || echoue "fil avec anciens"
[ "$(lignes "$prive/fil.txt")" -eq 60 ] || echoue "page de 60"
[ "$(lignes "$prive/fil-anciens.txt")" -eq 120 ] || echoue "deux pages"
tail -n 60 "$prive/fil-anciens.txt" | cmp -s - "$prive/fil.txt" || echoue "page ancienne devant"

compagnon ecrire s:58213 "  Bonjour du compagnon " >"$prive/ecrire.txt" 2>&1 || echoue "écrire"
compagnon fil s:58213 | tail -n 1 | grep -q '"text":"Bonjour du compagnon","time":[0-9]*,"status":"SENT"' ||
    echoue "texte confirmé au bout du fil"
compagnon ecrire s:58213 "raté #échec" >"$prive/echec.txt" 2>&1 && echoue "envoi raté réussi"
grep -qx "ÉCHEC" "$prive/echec.txt" || echoue "ÉCHEC montré"

jetons=$(grep -o '[0-9a-f]\{64\}' "$prive/serveur/appareils.json") || echoue "aucun jeton émis"
for jeton in $jetons; do
    grep -q "$jeton" "$prive"/*.txt && echoue "le jeton est affiché"
done
exit 0
