#!/usr/bin/env bash
# Runs the user journeys (tests/e2e/journeys) against the real program and the sandbox backend, on a virtual
# X server with its own D-Bus session and AT-SPI bus.
# Usage: run-journeys.sh [HOST [SANDBOX]] [-- UNITTEST ARGUMENTS]
#   e.g. run-journeys.sh -- test_journeys.Journey.test_6_password_reset_countdown
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ "${1:-}" != "--inside" ]; then
  host=$root/build/dev/bin/VexilVPN
  sandbox=$root/build/dev/bin/sandbox-backend
  if [ $# -gt 0 ] && [ "$1" != "--" ]; then host=$1; shift; fi
  if [ $# -gt 0 ] && [ "$1" != "--" ]; then sandbox=$1; shift; fi
  if [ "${1:-}" = "--" ]; then shift; fi
  for tool in xvfb-run dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher xdotool; do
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
  status=0
  VEXIL_E2E_HOST=$host VEXIL_E2E_SANDBOX=$sandbox VEXIL_E2E_WORK=$work \
    xvfb-run -a -n 120 -s "-screen 0 1280x800x24 -nolisten tcp -noreset" \
    dbus-run-session -- "$here/run-journeys.sh" --inside "$@" || status=$?
  if [ "$status" = 0 ] && [ -z "${VEXIL_E2E_KEEP:-}" ]; then
    rm -rf "$work"
  else
    echo "run-journeys: screenshots, program logs and homes are kept in $work (VEXIL_E2E_KEEP=1 keeps them after a pass)" >&2
  fi
  exit "$status"
fi

shift
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done
cd "$here/journeys"
# Every journey module by default; a module or single test when asked.
if [ $# -eq 0 ]; then
  for module in test_*.py; do set -- "$@" "${module%.py}"; done
fi
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m unittest -v "$@"
