#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a private D-Bus session that holds
# an unlocked gnome-keyring, so the secret store under test is the real one.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/construire.sh"
"$racine/scripts/trousseau.sh" ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)"
