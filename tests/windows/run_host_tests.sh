#!/bin/bash
# Runs the Windows-only host tests under Wine, beside the runnable folder's DLLs: run inside xvfb-run.
#   run_host_tests.sh FOLDER TEST_EXE SDK WORK
set -euo pipefail
FOLDER=$1 TEST=$2 SDK=$3 WORK=$4
rm -rf "$WORK"
mkdir -p "$WORK"
cp -al "$FOLDER" "$WORK/folder"
cp "$TEST" "$SDK/bin/Qt6Test.dll" "$WORK/folder/"
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all
wine wineboot -i > /dev/null 2>&1
result="Z:${WORK//\//\\}\\result.txt"
# This Wine hands no QT_* variable to Windows programs: set inside cmd. A window that cannot be created makes
# the test loop on creation, hence the time limit.
(cd "$WORK/folder" && timeout 120 wine cmd /c "set QT_QUICK_BACKEND=software&& $(basename "$TEST") -o $result,txt") \
  > /dev/null 2>&1 || true
wineserver -k 2> /dev/null || true
[ -f "$WORK/result.txt" ] && grep -v '^QCRITICAL\|^QWARN' "$WORK/result.txt" | head -40
grep -q '^Totals: .* 0 failed' "$WORK/result.txt" 2> /dev/null || {
  echo "run_host_tests: failed (or no result)" >&2
  exit 1
}
