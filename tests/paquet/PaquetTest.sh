#!/bin/sh
# The Debian package, end to end: CPack builds it from the build tree; its desktop entry and
# AppStream metainfo validate; it is unpacked into a scratch root; the installed app starts
# offscreen from there, in a private session, until its first frame; every Qt module and
# library that the app loaded at run time comes from a package that the package depends on;
# the installed companion runs.
# Usage: PaquetTest.sh CPACK BUILD_DIR ENVIRONNEMENT_SH
set -eu
PATH=$PATH:/usr/sbin:/sbin # ldconfig
cpack=$1 construction=$2 environnement=$3

if [ -z "${CAUSOIR_ESSAI_PRIVE:-}" ]; then
    prive=$(mktemp -d "${TMPDIR:-/tmp}/causoir-paquet.XXXXXX")
    statut=0
    (
        set -- "$prive" # the environment script takes its directory as its one argument
        . "$environnement"
        CAUSOIR_ESSAI_PRIVE=$prive dbus-run-session -- sh "$0" "$cpack" "$construction" "$environnement"
    ) || statut=$?
    rm -rf "$prive"
    exit "$statut"
fi
prive=$CAUSOIR_ESSAI_PRIVE
printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null

echoue() {
    echo "ÉCHEC: $*" >&2
    for f in "$prive"/*.txt; do echo "--- $f" >&2; cat "$f" >&2; done
    exit 1
}

(cd "$construction" && "$cpack" -G DEB -B "$prive/paquets") >"$prive/cpack.txt" 2>&1 \
    || echoue "cpack"
deb=$(ls "$prive"/paquets/causoir_*.deb)
racine=$prive/racine
dpkg-deb -x "$deb" "$racine"

# The files, and what the desktop and software centres read.
bureau=$racine/usr/share/applications/causoir.desktop
metainfo=$racine/usr/share/metainfo/org.causoir.client.metainfo.xml
for f in "$racine/usr/bin/causoir" "$racine/usr/bin/causoir-outil" "$bureau" "$metainfo" \
         "$racine/usr/share/icons/hicolor/scalable/apps/causoir.svg"; do
    [ -f "$f" ] || echoue "absent du paquet: ${f#"$racine"}"
done
desktop-file-validate "$bureau" >"$prive/desktop.txt" 2>&1 || echoue "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" >"$prive/appstream.txt" 2>&1 \
    || echoue "appstreamcli validate"
grep -qx 'Icon=causoir' "$bureau" || echoue "l'icône de l'entrée"
grep -q '<launchable type="desktop-id">causoir.desktop</launchable>' "$metainfo" \
    || echoue "l'entrée que lance la fiche AppStream"
version=$(dpkg-deb -f "$deb" Version)
grep -q "<release version=\"${version%-*}\"" "$metainfo" \
    || echoue "aucune version ${version%-*} dans la fiche AppStream"

# The installed app, offscreen, with nothing of the build tree in reach, until its first frame.
# Qt reports which modules and libraries it loads, and each frame it renders.
journal=$prive/app.txt
(
    cd "$prive"
    QT_LOGGING_RULES='qt.core.library.debug=true;qt.qml.import.debug=true;qt.scenegraph.time.renderloop.debug=true' \
        exec "$racine/usr/bin/causoir" >"$journal" 2>&1
) &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT
essais=0
until grep -q '^qt.scenegraph.time.renderloop: Frame rendered' "$journal"; do
    kill -0 "$app" 2>/dev/null || echoue "l'application installée s'est arrêtée avant sa première image"
    essais=$((essais + 1))
    [ "$essais" -lt 600 ] || echoue "l'application installée ne montre aucune image"
    sleep 0.1
done
kill "$app"
wait "$app" 2>/dev/null || true
trap - EXIT

# Nothing but what was asked of Qt: no QML warning, no missing image or module.
grep -vE '^qt\.(core\.library|qml\.import|scenegraph\.time\.renderloop): ' "$journal" \
    >"$prive/avertissements.txt" || true
[ ! -s "$prive/avertissements.txt" ] || echoue "l'application installée a signalé des problèmes"

# Every QML module and library loaded at run time belongs to a package that the package
# depends on, directly (the run-time needs that the linker cannot see) or through shlibdeps.
dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | sort -u >"$prive/depends.txt"
sed -n 's/.*qmldir found at "\(\/[^"]*\)".*/\1/p; s/^qt.core.library: "\(\/[^"]*\)" loaded library$/\1/p' \
    "$journal" | sort -u >"$prive/charges.txt"
for nom in $(sed -n 's/^qt.core.library: "\([^/"][^"]*\)" loaded library$/\1/p' "$journal"); do
    chemin=$(ldconfig -p | sed -n "s/^[[:space:]]*lib$nom\.so[.0-9]* (.*) => //p" | head -n 1)
    [ -n "$chemin" ] || echoue "bibliothèque chargée introuvable: $nom"
    readlink -f "$chemin" >>"$prive/charges.txt"
done
[ -s "$prive/charges.txt" ] || echoue "Qt n'a signalé aucun chargement"
while read -r chemin; do
    paquet=$(dpkg -S "$chemin" | sed -n '1s/[:,].*//p')
    grep -qx "$paquet" "$prive/depends.txt" || echoue "$chemin vient de $paquet, absent des dépendances"
done <"$prive/charges.txt"

# The installed companion, against the private secret store: nothing paired yet.
"$racine/usr/bin/causoir-outil" --langue fr config >/dev/null 2>"$prive/outil.txt" \
    && echoue "causoir-outil config sans jumelage"
grep -qx "aucune configuration enregistrée" "$prive/outil.txt" || echoue "causoir-outil installé"
