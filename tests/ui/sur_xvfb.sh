#!/bin/sh
# Runs a command on an X server of its own, with Qt's accessibility bridge on and the
# accessibility bus of the current D-Bus session started, so that a screen reader's view of
# the app (AT-SPI) can be read.
set -eu
tube=$(mktemp -u)
mkfifo "$tube"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tube" 2>/dev/null &
serveurX=$!
trap 'kill $serveurX; rm -f "$tube"' EXIT
read -r ecran <"$tube"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
DISPLAY=":$ecran" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
