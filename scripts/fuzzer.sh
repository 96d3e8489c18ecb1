#!/usr/bin/env bash
# Fuzzes each target of fuzz/ (or only those named: fuzzer.sh depot trames) for
# CAUSOIR_FUZZ_SECONDES seconds each (30 by default), starting from its seed corpus. A crash, a
# broken property, a leak, a timeout or running out of memory fails the run; the input that did
# it is kept in build-asan/fuzz/trouvailles/. New inputs go to a scratch directory, never into
# the seeds.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
secondes=${CAUSOIR_FUZZ_SECONDES:-30}
noms=("$@")
if [ ${#noms[@]} -eq 0 ]; then
    for graines in "$racine"/fuzz/graines/*/; do noms+=("$(basename "$graines")"); done
fi
"$racine/scripts/construire-sanitise.sh" asan "${noms[@]/#/causoir_fuzz_}"
. "$racine/scripts/environnement-sanitiseurs.sh"

trouvailles="$racine/build-asan/fuzz/trouvailles"
mkdir -p "$trouvailles"
travail=$(mktemp -d /tmp/causoir-fuzz.XXXXXX)
trap 'rm -rf "$travail"' EXIT
echec=0
for nom in "${noms[@]}"; do
    mkdir "$travail/$nom"
    if "$racine/build-asan/fuzz/causoir_fuzz_$nom" "$travail/$nom" "$racine/fuzz/graines/$nom" \
        -dict="$racine/fuzz/dictionnaire.dict" -max_total_time="$secondes" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$trouvailles/$nom-" -print_final_stats=1 \
        >"$travail/$nom.txt" 2>&1; then
        echo "fuzz $nom: $(sed -n 's/^stat::number_of_executed_units: //p' "$travail/$nom.txt") executions in ${secondes} s"
    else
        echo "fuzz $nom: FAILED" >&2
        tail -n 80 "$travail/$nom.txt" >&2
        echec=1
    fi
done
exit $echec
