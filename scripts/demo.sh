#!/usr/bin/env bash
# The demo: installs what is missing, builds, starts the test server on loopback with its sample
# data, and runs the companion against it: open a link, pair, list the conversations, read one.
# It runs in a private home with its own D-Bus session and keyring, so nothing of the user's is
# touched.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/construire.sh"

prive=$(mktemp -d /tmp/causoir-demo.XXXXXX)
. "$racine/scripts/environnement.sh" "$prive"
port=${CAUSOIR_PORT:-47800}

"$racine/build/tools/serveur/causoir-serveur-test" --port "$port" --etat "$prive/serveur" \
    > "$prive/serveur.txt" &
serveur=$!
trap 'kill $serveur 2>/dev/null; rm -rf "$prive"' EXIT
for _ in $(seq 50); do grep -q '^code de vérification' "$prive/serveur.txt" && break; sleep 0.1; done
echo "== the test server"
cat "$prive/serveur.txt"
code=$(sed -n 's/^code de jumelage: //p' "$prive/serveur.txt")

dbus-run-session -- bash -c '
    set -e
    printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    outil="$1/build/tools/outil/causoir-outil"
    compagnon() { "$outil" --langue fr "$@"; }
    adresse=127.0.0.1:$2
    echo "== causoir-outil ouvrir $adresse"
    compagnon ouvrir "$adresse"
    echo "== causoir-outil jumeler $adresse <code> --nom démo --oui"
    compagnon jumeler "$adresse" "$3" --nom démo --oui
    echo "== causoir-outil liste"
    compagnon liste --attendre 5 | tee "$4/liste.txt"
    conv=$(head -n 1 "$4/liste.txt" | sed -n "s/^{\"id\":\"\([^\"]*\)\".*/\1/p")
    echo "== causoir-outil fil $conv (the last messages)"
    compagnon fil "$conv" --attendre 5 | tail -n 6
' demo "$racine" "$port" "$code" "$prive"
