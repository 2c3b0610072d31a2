#!/bin/sh
# Installs the Debian packages the build needs (when missing), then
# configures and builds the editor, its data folders and its tests.
# Usage: scripts/setup.sh [BUILD_DIR]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-"$ROOT/build"}

PACKAGES="cmake ninja-build g++ pkg-config ccache qt6-base-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev \
libgif-dev libtiff-dev libimagequant-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 qt6-translations-l10n xvfb xauth \
clang libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q || true
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
fi

JOBS=$(nproc 2>/dev/null || echo 4)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD" -j "$JOBS"
