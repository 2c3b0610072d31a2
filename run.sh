#!/bin/sh
# Installs what is missing, builds the editor with its data folders and
# starts it, optionally on a picture: ./run.sh [PICTURE]
set -eu
ROOT=$(cd "$(dirname "$0")" && pwd)
"$ROOT/scripts/setup.sh" "$ROOT/build"
exec "$ROOT/build/bin/lumivex" "$@"
