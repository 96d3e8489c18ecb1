#!/bin/sh
# causoir-outil ecouter, envoyer and fichier against the test server program, end to end.
# Usage: OutilConnexionTest.sh OUTIL SERVEUR ENVIRONNEMENT_SH
set -eu
outil=$1 serveur=$2 environnement=$3

. "$(dirname "$0")/EssaiPrive.sh"
exemple=$(dirname "$0")/../../resources/serveur

compagnon ecouter --pendant 1 2>"$prive/sans.txt" && echoue "ecouter sans jumelage"
grep -qx "aucune configuration enregistrée" "$prive/sans.txt" || echoue "sans configuration"

demarrerServeur
compagnon jumeler "$adresse" "$code" --oui </dev/null >"$prive/jumeler.txt" 2>&1 || echoue "jumelage"

# A listener sees the link come up, the preferences, the services' events, and the message
# that another client sends; at the end the link goes down cleanly.
compagnon ecouter --pendant 4 >"$prive/ecouter.txt" 2>&1 &
ecoute=$!
essais=0
until grep -q '"nouvelle":"branche"' "$prive/ecouter.txt"; do
    essais=$((essais + 1))
    [ "$essais" -lt 100 ] || echoue "ecouter ne se branche pas"
    sleep 0.1
done
compagnon envoyer signal \
    '{"cmd":"send","conv":"58213","text":"Bonjour de l’outil","tmp_id":"causoir_1_1"}' \
    >"$prive/envoyer.txt" 2>&1 || echoue "envoyer"
wait "$ecoute" || echoue "ecouter a échoué"
head -n 1 "$prive/ecouter.txt" | grep -qx '{"nouvelle":"cherche","premiere":true}' ||
    echoue "cherche d'abord"
grep -q '^{"nouvelle":"branche","services":\["signal",' "$prive/ecouter.txt" || echoue "branche"
grep -q '^{"nouvelle":"marques","marques":{' "$prive/ecouter.txt" || echoue "marques"
grep -q '^{"nouvelle":"evenement","svc":"signal","evt":{"ev":"state","state":"ready"}}$' \
    "$prive/ecouter.txt" || echoue "état du service"
grep -q '"evt":{"ev":"message","item":{.*"text":"Bonjour de l’outil".*"tmp_id":"causoir_1_1"' \
    "$prive/ecouter.txt" || echoue "message envoyé par un autre client"
tail -n 1 "$prive/ecouter.txt" | grep -qx '{"nouvelle":"coupe"}' || echoue "coupe à la fin"
[ ! -s "$prive/envoyer.txt" ] || echoue "envoyer n'a rien à dire"

statut=0
compagnon envoyer signal 'pas du JSON' 2>/dev/null || statut=$?
[ "$statut" -eq 2 ] || echoue "commande invalide: usage"

compagnon fichier /medias/avatars/lea.png >"$prive/fichier.txt" 2>&1 || echoue "fichier"
copie=$(cat "$prive/fichier.txt")
case "$copie" in "$prive"/cache/*/distant/127.0.0.1_*/*.png) ;; *) echoue "chemin du cache" ;; esac
cmp -s "$copie" "$exemple/medias/avatars/lea.png" || echoue "contenu du fichier"
compagnon fichier /medias/inconnu.png >"$prive/inconnu.txt" 2>&1 && echoue "fichier inconnu reçu"
grep -qx "fichier non reçu : /medias/inconnu.png" "$prive/inconnu.txt" || echoue "fichier inconnu"

# The token never reaches the output.
jetons=$(grep -o '[0-9a-f]\{64\}' "$prive/serveur/appareils.json") || echoue "aucun jeton émis"
for jeton in $jetons; do
    if grep -q "$jeton" "$prive"/ecouter.txt "$prive"/envoyer.txt "$prive"/fichier.txt; then
        echoue "le jeton est affiché"
    fi
done

# Forgetting the server deletes its media cache with the configuration, as signing out does;
# another server's cache stays.
cache=$(dirname "$copie")
autre="$(dirname "$cache")/autre.exemple_47800"
mkdir -p "$autre" && touch "$autre/garde.png"
compagnon oublier || echoue "oublier"
compagnon config 2>/dev/null && echoue "configuration restée après oublier"
[ ! -e "$cache" ] || echoue "cache du serveur resté après oublier"
[ -e "$autre/garde.png" ] || echoue "cache d'un autre serveur effacé"
exit 0
