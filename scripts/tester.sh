#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a private D-Bus session that holds
# an unlocked gnome-keyring, so the secret store under test is the real one.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/construire.sh"

prive=$(mktemp -d /tmp/causoir-tests.XXXXXX)
trap 'rm -rf "$prive"' EXIT
. "$racine/scripts/environnement.sh" "$prive"

dbus-run-session -- sh -c '
    printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    ctest --test-dir "$1/build" --output-on-failure -j"$(nproc)"
' sh "$racine"
