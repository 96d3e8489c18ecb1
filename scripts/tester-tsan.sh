#!/usr/bin/env bash
# The tests of the threaded core (link, connection, store) built with ThreadSanitizer
# (build-tsan/), in a private keyring session. Any report fails its test.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossiers=(tests/link tests/connection tests/store)
"$racine/scripts/construire-sanitise.sh" tsan "${dossiers[@]/%//all}"
. "$racine/scripts/environnement-sanitiseurs.sh"
"$racine/scripts/trousseau.sh" bash -c '
    for dossier in "${@:2}"; do
        ctest --test-dir "$1/$dossier" --output-on-failure -j"$(nproc)" || exit 1
    done
' sh "$racine/build-tsan" "${dossiers[@]}"
