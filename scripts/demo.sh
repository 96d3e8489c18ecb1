#!/usr/bin/env bash
# The demo: installs what is missing, builds, starts the test server on loopback and runs the
# companion against it.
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
echo "== test server"
cat "$prive/serveur.txt"
echo "== causoir-outil ouvrir 127.0.0.1:$port"
"$racine/build/tools/outil/causoir-outil" ouvrir "127.0.0.1:$port"
