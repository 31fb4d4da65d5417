#!/usr/bin/env bash
# Configures, builds (incrementally, in build/dev) and runs every test except the slow ones.
# Extra arguments go to ctest, e.g. scripts/test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev
ctest --preset dev "$@"
