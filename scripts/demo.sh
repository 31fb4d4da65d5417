#!/usr/bin/env bash
# Builds the product, starts the sandbox backend (HTTPS, its own CA) and then the client pointed at it.
# Needs a desktop session (DISPLAY or WAYLAND_DISPLAY); without one the client runs on a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
# Only what the demo runs, with every core: the host, the application, the sandbox and the development cores,
# not the tests.
cmake --build --preset dev --target VexilVPN app sandbox-backend dev_xray dev_sing_box

data=build/sandbox-data
log=$(mktemp)
build/dev/bin/sandbox-backend --data-dir "$data" --port 0 >"$log" 2>&1 &
sandbox=$!
trap 'kill "$sandbox" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 1 100); do
  grep -q "listening on" "$log" && break
  kill -0 "$sandbox" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.1
done
export VEXIL_API_BASE_URL=$(sed -n 's/^sandbox: listening on //p' "$log")
export VEXIL_CA_FILE=$(sed -n 's/^sandbox: CA certificate //p' "$log")
# The sandbox serves the web panel's icons at its own address.
export VEXIL_WEB_PANEL_URL=${VEXIL_API_BASE_URL%/api}
# The start-up internet check resolves this name; the sandbox runs here, so no internet is needed.
export VEXIL_PROBE_HOST=${VEXIL_PROBE_HOST:-localhost}
# The development core (Debian's v2ray) serves its statistics under its own package name.
export VEXIL_CORE_STATS_PACKAGE=v2ray.core.app.stats.command
echo "demo: sandbox backend at $VEXIL_API_BASE_URL (demo account demo@vexil.test / Demo-Password-1)"

host=build/dev/bin/VexilVPN
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$host" "$@"
else
  echo "demo: no desktop session found, starting on a virtual X server" >&2
  xvfb-run -a -s "-screen 0 1280x800x24" "$host" "$@"
fi
