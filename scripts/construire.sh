#!/usr/bin/env bash
# Installs what is missing and builds the project into build/.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer.sh"
cmake -S "$racine" -B "$racine/build" -DCAUSOIR_WERROR=ON >/dev/null
cmake --build "$racine/build" -j"$(nproc)"
