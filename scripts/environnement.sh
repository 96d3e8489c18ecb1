# Sourced by the test and demo scripts: a private home, runtime and cache directory under $1,
# so that nothing is written outside the run's own folder.
prive=$1
mkdir -p "$prive/home" "$prive/cache" "$prive/config"
mkdir -m 700 -p "$prive/run"
export HOME="$prive/home" XDG_RUNTIME_DIR="$prive/run" XDG_CACHE_HOME="$prive/cache" \
       XDG_CONFIG_HOME="$prive/config" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
