#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test inside a private D-Bus session that holds
# an unlocked gnome-keyring, so the secret store under test is the real one. Then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded core under
# ThreadSanitizer, and each fuzz target for a while: any report fails the run.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)

# Each step says how long it took, so a run that grows slow shows where.
etape() {
    local debut=$SECONDS
    "$@"
    echo "== $(basename "$1"): $((SECONDS - debut)) s"
}

etape "$racine/scripts/construire.sh"
etape "$racine/scripts/trousseau.sh" ctest --test-dir "$racine/build" --output-on-failure -j"$(nproc)"
etape "$racine/scripts/tester-asan.sh"
etape "$racine/scripts/tester-tsan.sh"
etape "$racine/scripts/fuzzer.sh"
