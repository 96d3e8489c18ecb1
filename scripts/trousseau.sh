#!/usr/bin/env bash
# Runs a command inside a private D-Bus session that holds an unlocked gnome-keyring, with a
# private home, runtime and cache directory, so the secret store under test is the real one and
# nothing of the user's is touched. Its exit status is the command's.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)

prive=$(mktemp -d /tmp/causoir-tests.XXXXXX)
trap 'rm -rf "$prive"' EXIT
. "$racine/scripts/environnement.sh" "$prive"

dbus-run-session -- sh -c '
    printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"
' sh "$@"
