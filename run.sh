#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and starts the game.
# With a display the game opens a window; without one it takes a short headless tour.
#   ./run.sh                 the hub
#   ./run.sh SCENE [FLOOR]   straight into a place (and floor); ./run.sh --list names them
set -euo pipefail
cd "$(dirname "$0")"
usage() {
  cat <<'USAGE'
usage: ./run.sh [SCENE [FLOOR]]   build (Release, into build/) and play: the hub, or a place and floor
   or: ./run.sh --list            the places and their floors, the names SCENE and FLOOR take
   or: ./run.sh --help            this text (build/town --help lists the game's own options)
With a display the game opens a window; without one it plays a short headless tour into out/tour/.
USAGE
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  --list) ;;
  -*) echo "run.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
esac
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOWN_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ "${1:-}" = "--list" ]; then exec build/town --list; fi
place=()
if [ $# -gt 0 ]; then place=(--enter "$1"); fi
if [ $# -gt 1 ]; then
  if ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "run.sh: FLOOR must be a whole number, got '$2' (./run.sh --list names the floors)" >&2
    exit 2
  fi
  place+=(--params "{\"nowIndex\":$2}")
fi
# Without a display the game says why once (no display variable, or one naming no display).
if build/town --check-display; then exec build/town --window "${place[@]}"; fi
out="out/tour"
mkdir -p "$out"
build/town --headless --data "$out/data" --frames 120 --screenshot "$out/screen.png" --dump "$out/dump.json" "${place[@]}"
echo "Headless tour done: screenshot $out/screen.png, state $out/dump.json"
