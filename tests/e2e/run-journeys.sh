#!/usr/bin/env bash
# Runs the user journeys (tests/e2e/journeys) against the real program and the sandbox backend, on a virtual
# X server with its own D-Bus session and AT-SPI bus.
# Usage: run-journeys.sh [HOST [SANDBOX]] [-- journeys/timed.py ARGUMENTS]
#   e.g. run-journeys.sh -- test_journeys.Journey.test_6_password_reset_countdown
#        run-journeys.sh -- --core-ports=none --except test_journeys
# Each run has its own X server, buses, sandbox and homes, so several can run side by side.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  host=$root/build/dev/bin/VexilVPN
  sandbox=$root/build/dev/bin/sandbox-backend
  if [ $# -gt 0 ] && [ "$1" != "--" ]; then host=$1; shift; fi
  if [ $# -gt 0 ] && [ "$1" != "--" ]; then sandbox=$1; shift; fi
  if [ "${1:-}" = "--" ]; then shift; fi
  for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher xdotool; do
    command -v "$tool" >/dev/null ||
      { echo "run-journeys: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  done
  # Debian's own interpreter: python3-pyatspi is installed for it, not for other pythons on PATH.
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "run-journeys: python3-pyatspi is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  for program in "$host" "$sandbox"; do
    [ -x "$program" ] || { echo "run-journeys: $program is not built" >&2; exit 1; }
  done
  work=$(mktemp -d "${TMPDIR:-/tmp}/vexil-journeys.XXXXXX")
  # The program's folder is its cores' folder too (config.json and tun.json beside xray and sing-box), and every
  # start tidies it: each run gets a copy of its own, so runs side by side never touch one another's cores.
  # Its files are copied; its folders (the application library's, large and only read) are linked.
  mkdir "$work/program"
  for entry in "$(dirname "$host")"/*; do
    if [ -d "$entry" ]; then ln -s "$entry" "$work/program/"; else cp -a "$entry" "$work/program/"; fi
  done
  host=$work/program/$(basename "$host")
  # Xvfb takes a free display itself and writes its number once it accepts clients: runs started at the same
  # moment never race for one, as xvfb-run -a's search does.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  for _ in $(seq 1 300); do
    grep -q '^[0-9]' "$work/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^[0-9]' "$work/display" ||
    { echo "run-journeys: the X server did not start; its output:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  status=0
  DISPLAY=:$(head -n 1 "$work/display") VEXIL_E2E_HOST=$host VEXIL_E2E_SANDBOX=$sandbox VEXIL_E2E_WORK=$work \
    dbus-run-session -- "$here/run-journeys.sh" --inside "$@" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  if [ "$status" = 0 ] && [ -z "${VEXIL_E2E_KEEP:-}" ]; then
    rm -rf "$work"
  else
    echo "run-journeys: screenshots, program logs and homes are kept in $work (VEXIL_E2E_KEEP=1 keeps them after a pass)" >&2
  fi
  exit "$status"
fi

shift
# The accessibility bus's socket is named by display number in $XDG_RUNTIME_DIR (else ~/.cache): runs in other
# network namespaces get the same display number, and the last launcher would take every run's new programs.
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
cd "$here/journeys"
# Every journey module by default; a group, a module or a single journey when asked.
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 timed.py "$@"
