#!/usr/bin/env bash
# Builds a sanitizer tree with clang: construire-sanitise.sh asan|tsan [TARGET...]
#   asan: build-asan/, AddressSanitizer and UndefinedBehaviorSanitizer (clang's, which also
#         checks float-to-integer overflow), with the fuzz targets;
#   tsan: build-tsan/, ThreadSanitizer.
# Without targets, everything but the benchmarks. Installs what is missing first.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
genre=${1:?asan or tsan}
shift
case $genre in
    asan) options=(-DCAUSOIR_SANITISEURS=address,undefined -DCAUSOIR_FUZZ=ON) ;;
    tsan) options=(-DCAUSOIR_SANITISEURS=thread) ;;
    *) echo "construire-sanitise.sh: asan or tsan, not $genre" >&2; exit 2 ;;
esac
"$racine/scripts/installer.sh"
arbre="$racine/build-$genre"
# -O1 keeps the stacks of reports readable and the build short; line tables are enough for them.
CXX=${CXX:-clang++-16} cmake -S "$racine" -B "$arbre" -G Ninja -DCAUSOIR_WERROR=ON \
    -DCAUSOIR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" "${options[@]}" >/dev/null
cibles=()
[ $# -eq 0 ] || cibles=(--target "$@")
cmake --build "$arbre" -j"$(nproc)" "${cibles[@]}"
