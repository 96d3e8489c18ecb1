# Sourced at the top of a companion end-to-end test, after it set $outil, $serveur and
# $environnement from its arguments. Outside a private session it reruns the test inside one (a
# private home, D-Bus session and unlocked keyring, so the user's own secret store is never
# touched) and exits with its status; inside, it defines the helpers below.

if [ -z "${CAUSOIR_ESSAI_PRIVE:-}" ]; then
    prive=$(mktemp -d "${TMPDIR:-/tmp}/causoir-essai.XXXXXX")
    statut=0
    (
        set -- "$prive" # the environment script takes its directory as its one argument
        . "$environnement"
        CAUSOIR_ESSAI_PRIVE=$prive dbus-run-session -- sh "$0" "$outil" "$serveur" "$environnement"
    ) || statut=$?
    rm -rf "$prive"
    exit "$statut"
fi
prive=$CAUSOIR_ESSAI_PRIVE
printf pass | gnome-keyring-daemon --unlock --components=secrets >/dev/null

# Fails the test with a reason, showing every output file of the run.
echoue() {
    echo "ÉCHEC: $*" >&2
    for f in "$prive"/*.txt; do echo "--- $f" >&2; cat "$f" >&2; done
    exit 1
}

compagnon() { "$outil" --langue fr "$@"; }

# Starts the test server program with its state in the run's folder, waits until it announced
# itself, and sets $adresse and $code; the server is stopped when the test exits.
demarrerServeur() {
    "$serveur" --etat "$prive/serveur" "$@" >"$prive/serveur.txt" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    essais=0
    until grep -q '^code de vérification: ' "$prive/serveur.txt"; do
        kill -0 "$pid" 2>/dev/null || echoue "le serveur de test s'est arrêté"
        essais=$((essais + 1))
        [ "$essais" -lt 300 ] || echoue "le serveur de test ne s'annonce pas"
        sleep 0.1
    done
    adresse=$(sed -n 's/^adresse: //p' "$prive/serveur.txt")
    code=$(sed -n 's/^code de jumelage: //p' "$prive/serveur.txt")
}
