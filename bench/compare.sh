#!/usr/bin/env bash
# Times our bench programs beside the comparable ImageMagick commands on a
# 12-megapixel photo, as whole processes (reading and writing 24-bit BMP
# included), the median of RUNS runs each, and prints one line per job:
#   JOB ours=SECONDS imagemagick=SECONDS ratio=R
#
# Usage: bench/compare.sh [GROUP] [PHOTO]
#   GROUP  one of the groups below; without it every group runs
#   PHOTO  any picture ImageMagick reads (turned into a 24-bit BMP first);
#          by default a generated 4000 x 3000 photo
# Environment: BUILD (build folder, default ./build), RUNS (default 3),
#   CONVERT (the ImageMagick program of the io group, default convert).
#
# A group is a function group_NAME that calls `job` once per comparison and
# is named in ALL_GROUPS; add a group by adding both.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
RUNS=${RUNS:-3}
FXBENCH=$BUILD/bench/fxbench
CONVERT=${CONVERT:-convert}
ALL_GROUPS="fx io"

GROUP=""
PHOTO=""
if [ $# -ge 1 ] && [[ " $ALL_GROUPS " == *" $1 "* ]]; then
  GROUP=$1
  shift
fi
if [ $# -ge 1 ]; then
  PHOTO=$1
  shift
fi
if [ $# -ne 0 ]; then
  echo "usage: $0 [$(echo "$ALL_GROUPS" | tr ' ' '|')] [PHOTO]" >&2
  exit 2
fi

ensure_imagemagick() {
  command -v convert >/dev/null 2>&1 && command -v identify >/dev/null 2>&1 && return
  echo "Installing imagemagick" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q imagemagick
}

# Nanoseconds of wall-clock time of one run; the command's output is dropped.
run_ns() {
  local start end
  start=$(date +%s%N)
  if ! "$@" >/dev/null 2>&1; then
    echo "failed: $*" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo $((end - start))
}

# Median of RUNS runs in seconds.
median_seconds() {
  local times=() t i
  for ((i = 0; i < RUNS; i++)); do
    t=$(run_ns "$@") || return 1
    times+=("$t")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$RUNS" '
    { v[NR] = $1 }
    END { m = (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2; printf "%.3f", m / 1e9 }'
}

# job NAME OUR-COMMAND... -- IMAGEMAGICK-COMMAND...
job() {
  local name=$1
  shift
  local ours=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    ours+=("$1")
    shift
  done
  shift
  local a b
  a=$(median_seconds "${ours[@]}")
  b=$(median_seconds "$@")
  awk -v n="$name" -v a="$a" -v b="$b" \
    'BEGIN { printf "%s ours=%s imagemagick=%s ratio=%.2f\n", n, a, b, (b > 0 ? a / b : 0) }'
}

# ---- Groups -------------------------------------------------------------------

# The raster effects: fxbench ROUTINE IN OUT ARGS beside convert IN OP OUT.
group_fx() {
  if [ ! -x "$FXBENCH" ]; then
    echo "missing $FXBENCH: build the bench programs first (ninja -C $BUILD fxbench)" >&2
    exit 1
  fi
  local in=$PHOTO out=$WORK/fx-out.bmp w h
  read -r w h < <(identify -format '%w %h\n' "$in")
  local block=$(((w + 50) / 100))  # the mosaic preset's Round(W / 100)
  local im=(convert "$in")
  local to=(-type TrueColor "BMP3:$out")
  job noise "$FXBENCH" FxColorNoise "$in" "$out" 50 -- "${im[@]}" +noise Uniform "${to[@]}"
  job grey "$FXBENCH" FxGrayscale "$in" "$out" -- "${im[@]}" -colorspace gray "${to[@]}"
  job blur "$FXBENCH" FxBlurPasses "$in" "$out" 0 -- "${im[@]}" -blur 0x3 "${to[@]}"
  job scatter "$FXBENCH" FxScatter "$in" "$out" 7 -- "${im[@]}" -spread 7 "${to[@]}"
  job mosaic "$FXBENCH" FxBlockMosaic "$in" "$out" "$block" -- \
    "${im[@]}" -scale "$((w / block))x$((h / block))!" -scale "${w}x${h}!" "${to[@]}"
  job lens "$FXBENCH" FxLensWarp "$in" "$out" 1.1 -- "${im[@]}" -distort barrel "0.2 0.0 0.0 0.8" "${to[@]}"
  job swirl "$FXBENCH" FxSwirl "$in" "$out" 99 -- "${im[@]}" -swirl 180 "${to[@]}"
  job wave "$FXBENCH" FxWaveShift "$in" "$out" 20 20 0 -- "${im[@]}" -wave 20x160 "${to[@]}"
  job relief "$FXBENCH" FxRelief "$in" "$out" -- "${im[@]}" -shade 120x45 "${to[@]}"
  job negative "$FXBENCH" FxNegative "$in" "$out" -- "${im[@]}" -negate "${to[@]}"
  job posterize "$FXBENCH" FxQuantizeLevels "$in" "$out" 53 -- "${im[@]}" -posterize 6 "${to[@]}"
}

# Reading and writing a picture file in each format: fxbench copy IN OUT
# (the program's own readers and writers, JPEG at quality 100) beside the
# same conversion by ImageMagick. The inputs are made once by ImageMagick
# from the photo and are not timed.
group_io() {
  if [ ! -x "$FXBENCH" ]; then
    echo "missing $FXBENCH: build the bench programs first (ninja -C $BUILD fxbench)" >&2
    exit 1
  fi
  local d=$WORK/io
  mkdir -p "$d"
  "$CONVERT" "$PHOTO" -quality 92 "$d/in.jpg"
  "$CONVERT" "$PHOTO" "$d/in.png"
  "$CONVERT" "$PHOTO" -compress lzw -define tiff:predictor=2 "$d/in.tif"
  "$CONVERT" "$PHOTO" "$d/in.gif"
  "$CONVERT" "$PHOTO" -type TrueColor "BMP3:$d/in.bmp"
  job jpeg "$FXBENCH" copy "$d/in.jpg" "$d/ours.jpg" -- "$CONVERT" "$d/in.jpg" -quality 100 "$d/im.jpg"
  job png "$FXBENCH" copy "$d/in.png" "$d/ours.png" -- "$CONVERT" "$d/in.png" "$d/im.png"
  job tiff "$FXBENCH" copy "$d/in.tif" "$d/ours.tif" -- \
    "$CONVERT" "$d/in.tif" -compress lzw -define tiff:predictor=2 "$d/im.tif"
  job gif "$FXBENCH" copy "$d/in.gif" "$d/ours.gif" -- "$CONVERT" "$d/in.gif" "$d/im.gif"
  job bmp "$FXBENCH" copy "$d/in.bmp" "$d/ours.bmp" -- "$CONVERT" "$d/in.bmp" -type TrueColor "BMP3:$d/im.bmp"
}

# ---- Main ---------------------------------------------------------------------

ensure_imagemagick
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

if [ -n "$PHOTO" ]; then
  convert "$PHOTO" -alpha off -type TrueColor "BMP3:$WORK/photo.bmp"
elif [ -x "$FXBENCH" ]; then
  "$FXBENCH" makephoto "$WORK/photo.bmp" 4000 3000
else
  echo "missing $FXBENCH: build the bench programs first (ninja -C $BUILD fxbench)" >&2
  exit 1
fi
PHOTO=$WORK/photo.bmp

for g in ${GROUP:-$ALL_GROUPS}; do
  "group_$g"
done
