#!/usr/bin/env bash
# Configures, builds (incrementally, in build/dev) and runs every test except the slow ones.
# Extra arguments go to ctest, e.g. scripts/test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset dev
cmake --build --preset dev
# Side by side on every core: the long end-to-end groups overlap, and tests that share a port or a display
# hold a ctest RESOURCE_LOCK.
ctest --preset dev -j"$(nproc)" "$@"
