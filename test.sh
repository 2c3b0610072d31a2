#!/bin/sh
# Installs what is missing, builds everything and runs every test: the
# unit tests, the effects and readers again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time.
set -eu
ROOT=$(cd "$(dirname "$0")" && pwd)
JOBS=$(nproc 2>/dev/null || echo 4)
"$ROOT/scripts/setup.sh" "$ROOT/build"

echo "== Unit tests"
(cd "$ROOT/build" && QT_QPA_PLATFORM=offscreen ctest -j "$JOBS" --output-on-failure --timeout 600)

echo "== Sanitizer run (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S "$ROOT" -B "$ROOT/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLVX_SANITIZE=ON \
  -DLVX_BUILD_APP=OFF -DLVX_BUILD_BENCH=OFF
cmake --build "$ROOT/build-asan" -j "$JOBS"
(cd "$ROOT/build-asan" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -j "$JOBS" --output-on-failure --timeout 900)

if [ -x "$ROOT/scripts/fuzz.sh" ]; then
  echo "== Fuzz targets"
  "$ROOT/scripts/fuzz.sh"
fi
echo "All tests passed."
