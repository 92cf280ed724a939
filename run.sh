#!/usr/bin/env bash
# Installs what is missing, builds Release into build/ and starts the game.
# With a display the game opens a window; without one it takes a short headless tour.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTOWN_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  if [ $# -gt 0 ]; then exec build/town --window --enter "$1"; else exec build/town --window; fi
fi
out="out/tour"
mkdir -p "$out"
args=(--headless --data "$out/data" --frames 120 --screenshot "$out/screen.png" --dump "$out/dump.json")
if [ $# -gt 0 ]; then args+=(--enter "$1"); fi
build/town "${args[@]}"
echo "Headless tour done: screenshot $out/screen.png, state $out/dump.json"
