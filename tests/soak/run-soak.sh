#!/usr/bin/env bash
# Runs the soak (soak.py) against the real program and the sandbox backend, on a virtual X server with its own
# D-Bus session and AT-SPI bus, and a copy of the program's folder (its cores' folder too).
# Usage: run-soak.sh [HOST [SANDBOX]]; VEXIL_SOAK_CYCLES and VEXIL_SOAK_MINUTES set the counts (300, 30).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  host=${1:-$root/build/dev/bin/VexilVPN}
  sandbox=${2:-$root/build/dev/bin/sandbox-backend}
  for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher xdotool curl; do
    command -v "$tool" >/dev/null || { echo "run-soak: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "run-soak: python3-pyatspi is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  for program in "$host" "$sandbox"; do
    [ -x "$program" ] || { echo "run-soak: $program is not built" >&2; exit 1; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/vexil-soak.XXXXXX")
  # Told first: the figure stays the last line.
  echo "run-soak: the program's logs and screenshots go to $work (kept after a failure or with VEXIL_E2E_KEEP=1)"
  mkdir "$work/program"
  for entry in "$(dirname "$host")"/*; do
    if [ -d "$entry" ]; then ln -s "$entry" "$work/program/"; else cp -a "$entry" "$work/program/"; fi
  done
  host=$work/program/$(basename "$host")
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  for _ in $(seq 1 300); do
    grep -q '^[0-9]' "$work/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^[0-9]' "$work/display" ||
    { echo "run-soak: the X server did not start; its output:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  status=0
  # The development core answers statistics under v2ray's package name.
  DISPLAY=:$(head -n 1 "$work/display") VEXIL_E2E_HOST=$host VEXIL_E2E_SANDBOX=$sandbox VEXIL_E2E_WORK=$work \
    VEXIL_CORE_STATS_PACKAGE=${VEXIL_CORE_STATS_PACKAGE:-v2ray.core.app.stats.command} \
    dbus-run-session -- "$here/run-soak.sh" --inside 2>&1 | tee "$work/soak.log" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  if [ "$status" = 0 ] && [ -z "${VEXIL_E2E_KEEP:-}" ]; then
    rm -rf "$work"
  fi
  exit "$status"
fi

# As in run-journeys.sh: the accessibility bus's socket is named by display number, so each run keeps its own.
export XDG_RUNTIME_DIR=$VEXIL_E2E_WORK/a11y-runtime
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -u "$here/soak.py"
