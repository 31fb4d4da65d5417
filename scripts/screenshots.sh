#!/usr/bin/env bash
# Renders the component gallery (every shared control in each state, English and Russian, and the dialogs)
# to PNG files for review: scripts/screenshots.sh [folder], default build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(realpath -m "${1:-build/screenshots}")
mkdir -p "$out"
cmake --preset dev >/dev/null
cmake --build --preset dev --target VexilVPN app

# Mesa's software OpenGL on a virtual X server, so shader effects are drawn as on a real desktop.
timeout 180 xvfb-run -a -s "-screen 0 1280x900x24" \
  build/dev/bin/VexilVPN --gallery "--screenshots=$out"
ls -1 "$out"/*.png
