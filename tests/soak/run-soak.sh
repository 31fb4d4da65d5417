#!/usr/bin/env bash
# Runs the soak (soak.py) against the real program and the sandbox backend, on a desktop of its own
# (tests/e2e/desktop-session.sh: a virtual X server, a D-Bus session and an AT-SPI bus, a copy of the program's
# folder, its cores' folder too). The figure is the last line; the output is kept in the work folder's soak.log.
# Usage: run-soak.sh [HOST [SANDBOX]]; VEXIL_SOAK_CYCLES and VEXIL_SOAK_MINUTES set the counts (300, 30).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

host=$(realpath -sm -- "${1:-$root/build/dev/bin/VexilVPN}")
sandbox=$(realpath -sm -- "${2:-$root/build/dev/bin/sandbox-backend}")
# The development core answers statistics under v2ray's package name.
export VEXIL_CORE_STATS_PACKAGE=${VEXIL_CORE_STATS_PACKAGE:-v2ray.core.app.stats.command}
PYTHONDONTWRITEBYTECODE=1 exec "$root/tests/e2e/desktop-session.sh" --name soak --program "$host" \
  --sandbox "$sandbox" --accessibility --tool curl --log soak.log --figure-last -- /usr/bin/python3 -u "$here/soak.py"
