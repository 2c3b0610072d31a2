#!/bin/sh
# Builds every fuzz target fuzz/<name>_fuzzer.cpp with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (in build-fuzz/), then
# runs each for a bounded time from its seeds in fuzz/corpus/<name>/ (when
# there are any). Fails as soon as a target crashes, leaks, reports
# undefined behaviour or lets an unexpected exception out.
#
# Adding a target: drop fuzz/<name>_fuzzer.cpp (and seeds in
# fuzz/corpus/<name>/); extra sources from the tree go in a comment line
# "// fuzz-sources: dir/File.cpp ..." of the target, extra libFuzzer
# options in fuzz/<name>.flags.
#
# Usage: scripts/fuzz.sh [TARGET...]      (names without _fuzzer)
# Environment: FUZZ_SECONDS (per target, default 10), FUZZ_BUILD (build folder).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${FUZZ_BUILD:-"$ROOT/build-fuzz"}
SECONDS_EACH=${FUZZ_SECONDS:-10}
JOBS=$(nproc 2>/dev/null || echo 4)

echo "Building the fuzz targets in $BUILD"
mkdir -p "$BUILD"
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $LAUNCHER >"$BUILD/configure.log" 2>&1 ||
  { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" -j "$JOBS" >"$BUILD/build.log" 2>&1 || { tail -n 60 "$BUILD/build.log"; exit 1; }

if [ $# -gt 0 ]; then
  TARGETS="$*"
else
  TARGETS=""
  for src in "$ROOT"/fuzz/*_fuzzer.cpp; do
    [ -e "$src" ] || continue
    name=$(basename "$src" .cpp)
    TARGETS="$TARGETS ${name%_fuzzer}"
  done
fi

mkdir -p "$BUILD/artifacts" "$BUILD/logs"
for name in $TARGETS; do
  exe="$BUILD/${name}_fuzzer"
  [ -x "$exe" ] || { echo "No fuzz target $name"; exit 1; }
  work="$BUILD/corpus/$name"  # new inputs go here, the committed seeds stay as they are
  mkdir -p "$work"
  seeds=""
  [ -d "$ROOT/fuzz/corpus/$name" ] && seeds="$ROOT/fuzz/corpus/$name"
  flags=""
  [ -f "$ROOT/fuzz/$name.flags" ] && flags=$(cat "$ROOT/fuzz/$name.flags")
  log="$BUILD/logs/$name.log"
  printf '== %s (%s s) ' "$name" "$SECONDS_EACH"
  # shellcheck disable=SC2086
  if QT_QPA_PLATFORM=offscreen \
     ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:allocator_may_return_null=1 \
     LSAN_OPTIONS="suppressions=$ROOT/fuzz/lsan.supp:print_suppressions=0" \
     UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
     "$exe" -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2560 -max_len=16384 \
       -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$name-" $flags "$work" $seeds >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units' "$log" | sed 's/.*: */runs: /' || true
  else
    echo "FAILED"
    tail -n 80 "$log"
    echo "Fuzz target $name failed; the input is in $BUILD/artifacts/ and the log in $log"
    exit 1
  fi
done
echo "Fuzz targets passed."
