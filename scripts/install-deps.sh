#!/bin/sh
# Installs the Debian packages that building, running and testing Kestrova need, when missing.
set -eu

PACKAGES="
  g++ make cmake ninja-build pkg-config binutils ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libnlopt-dev
  clang libclang-rt-14-dev lld
  xvfb xauth imagemagick openbox xdotool x11-utils libxcb1-dev
  unrtf poppler-utils libxml2-utils
"

missing=""
for pkg in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "Missing packages:$missing. Run 'make deps' as root." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO apt-get install -y -q --no-install-recommends $missing
