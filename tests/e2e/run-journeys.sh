#!/usr/bin/env bash
# Runs the user journeys (tests/e2e/journeys) against the real program and the sandbox backend, on a desktop of
# their own (desktop-session.sh: a virtual X server, a D-Bus session and an AT-SPI bus, a copy of the program's
# folder). Each run has its own X server, buses, sandbox and homes, so several can run side by side.
# Usage: run-journeys.sh [HOST [SANDBOX]] [-- journeys/timed.py ARGUMENTS]
#   e.g. run-journeys.sh -- test_journeys.Journey.test_6_password_reset_countdown
#        run-journeys.sh -- --core-ports=none --except test_journeys
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

host=$root/build/dev/bin/VexilVPN
sandbox=$root/build/dev/bin/sandbox-backend
if [ $# -gt 0 ] && [ "$1" != "--" ]; then host=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" != "--" ]; then sandbox=$1; shift; fi
if [ "${1:-}" = "--" ]; then shift; fi
# Whole paths: the journeys run from their own folder.
host=$(realpath -sm -- "$host")
sandbox=$(realpath -sm -- "$sandbox")
cd "$here/journeys"
# Every journey module by default; a group, a module or a single journey when asked.
PYTHONDONTWRITEBYTECODE=1 exec "$here/desktop-session.sh" --name journeys --program "$host" --sandbox "$sandbox" \
  --accessibility -- /usr/bin/python3 timed.py "$@"
