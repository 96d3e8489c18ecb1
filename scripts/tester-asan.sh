#!/usr/bin/env bash
# The whole suite, screens included, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), in the same kind of private keyring session as the plain run; each fuzz target
# also replays its seeds. Any report fails its test.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/construire-sanitise.sh" asan
. "$racine/scripts/environnement-sanitiseurs.sh"
"$racine/scripts/trousseau.sh" ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)"
