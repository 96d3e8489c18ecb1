#!/usr/bin/env bash
# The demo: installs what is missing, builds, starts the test server on loopback with its sample
# data, and runs the companion against it: open a link, pair, list the conversations, read one.
# Then it opens the app, for the user to pair it with the same server; without a display the app
# runs offscreen for a few seconds and its window is saved as an image.
# It runs in a private home with its own D-Bus session and keyring, so nothing of the user's is
# touched.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/construire.sh"

# The user's own, for the app's window on the user's display.
homeUtilisateur=$HOME
runtimeUtilisateur=${XDG_RUNTIME_DIR:-}
qpaUtilisateur=${QT_QPA_PLATFORM:-}

prive=$(mktemp -d /tmp/causoir-demo.XXXXXX)
. "$racine/scripts/environnement.sh" "$prive"
port=${CAUSOIR_PORT:-47800}

"$racine/build/tools/serveur/causoir-serveur-test" --port "$port" --etat "$prive/serveur" \
    > "$prive/serveur.txt" &
serveur=$!
trap 'kill $serveur 2>/dev/null; rm -rf "$prive"' EXIT
for _ in $(seq 50); do grep -q '^code de vérification' "$prive/serveur.txt" && break; sleep 0.1; done
echo "== the test server"
cat "$prive/serveur.txt"
code=$(sed -n 's/^code de jumelage: //p' "$prive/serveur.txt")

dbus-run-session -- bash -c '
    set -e
    printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    outil="$1/build/tools/outil/causoir-outil"
    compagnon() { "$outil" --langue fr "$@"; }
    adresse=127.0.0.1:$2
    echo "== causoir-outil ouvrir $adresse"
    compagnon ouvrir "$adresse"
    echo "== causoir-outil jumeler $adresse <code> --nom démo --oui"
    compagnon jumeler "$adresse" "$3" --nom démo --oui
    echo "== causoir-outil liste"
    compagnon liste --attendre 5 | tee "$4/liste.txt"
    conv=$(head -n 1 "$4/liste.txt" | sed -n "s/^{\"id\":\"\([^\"]*\)\".*/\1/p")
    echo "== causoir-outil fil $conv (the last messages)"
    compagnon fil "$conv" --attendre 5 | tail -n 6
' demo "$racine" "$port" "$code" "$prive"

# The app, with a home and keyring of its own, so that it starts unpaired.
verification=$(sed -n 's/^code de vérification: //p' "$prive/serveur.txt")
. "$racine/scripts/environnement.sh" "$prive/app"
echo "== the app"
echo "In its window, type the server address 127.0.0.1:$port and the pairing code $code;"
echo "the app then shows a verification code, which must read $verification: confirm it."
echo "Then open conversations, send texts (one containing #échec is refused), look at the"
echo "pictures, and sign out from the settings (the gear): the README tells more."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Close the window to end the demo."
    export QT_QPA_PLATFORM=$qpaUtilisateur
    [ -n "$QT_QPA_PLATFORM" ] || unset QT_QPA_PLATFORM
    # The private runtime and home hide the display's socket and credentials: name them.
    if [ -n "${WAYLAND_DISPLAY:-}" ] && [ "${WAYLAND_DISPLAY#/}" = "$WAYLAND_DISPLAY" ]; then
        export WAYLAND_DISPLAY="$runtimeUtilisateur/$WAYLAND_DISPLAY"
    fi
    [ -n "${XAUTHORITY:-}" ] || export XAUTHORITY="$homeUtilisateur/.Xauthority"
    application=("$racine/build/src/ui/causoir")
else
    capture="$racine/build/captures/demo-app.png"
    mkdir -p "$(dirname "$capture")"
    export QT_QPA_PLATFORM=offscreen
    application=("$racine/build/tools/apercu/causoir-apercu" "$capture" 5)
fi
dbus-run-session -- sh -c '
    printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    "$@"
' app "${application[@]}"
if [ -n "${capture:-}" ]; then
    echo "No display: the app ran offscreen for 5 seconds; its window is saved in $capture"
fi
