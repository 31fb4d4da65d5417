#!/usr/bin/env bash
# Builds the product and starts it. Needs a desktop session (DISPLAY or WAYLAND_DISPLAY);
# without one it runs on a virtual X server so that it can still be looked at with a screenshot tool.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev

host=build/dev/bin/VexilVPN
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" "$@"
fi
echo "demo: no desktop session found, starting on a virtual X server" >&2
exec xvfb-run -a -s "-screen 0 1280x800x24" "$host" "$@"
