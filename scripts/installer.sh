#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; does nothing when they are there.
set -euo pipefail

paquets=(
  cmake g++ make pkg-config clang-format
  libboost1.81-dev libboost-json1.81-dev libssl-dev libicu-dev
  qt6-base-dev qt6-declarative-dev qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qt6-svg-dev qtkeychain-qt6-dev libsecret-1-0 qt6-wayland
  libgtest-dev libgmock-dev libbenchmark-dev
  qml6-module-qttest qt6-qpa-plugins gnome-keyring dbus-daemon dbus-bin
  fonts-dejavu-core fonts-noto-color-emoji
  dpkg-dev desktop-file-utils appstream
  xvfb python3-pyatspi
  clang-16 libclang-rt-16-dev llvm-16 ninja-build
)

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || manquants+=("$p")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}" >/dev/null
