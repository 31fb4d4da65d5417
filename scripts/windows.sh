#!/bin/bash
# The Windows build: host tools natively, the cross build (windows preset), the runnable folder, a start under
# Wine to the sign-in page against the sandbox, the NSIS installer and the portable zip with SHA-256 checksums.
#   bash scripts/windows.sh [BUILD_DIR [CMAKE_ARGS...]]   (default build/windows; host tools in BUILD_DIR-host)
# CMAKE_ARGS go to the cross configure, e.g. -DVEXIL_FLAVOR=production with the release settings .ci/run gives.
# The SDK: $VEXIL_WIN_SDK if set; else ../shared/windows-sdk/ beside the repository (unpacked into the cache
# folder); else one built by scripts/windows-sdk.sh in the cache folder; else every Windows step is skipped,
# with the reason. VEXIL_WIN_SMOKE=0 leaves out the Wine run.
set -euo pipefail
cd "$(dirname "$0")/.."
REPO=$PWD
BUILD=$(mkdir -p "${1:-build/windows}" && cd "${1:-build/windows}" && pwd)
shift $(($# > 0 ? 1 : 0))
# VEXIL_HOST_BUILD: an existing native build of this tree to take the host tools from (CI: build/dev, which the
# test step has built); it is only built, never reconfigured. Else a native build of their own in BUILD_DIR-host.
HOST_BUILD=${VEXIL_HOST_BUILD:+$(cd "$VEXIL_HOST_BUILD" && pwd)}
HOST_BUILD=${HOST_BUILD:-$BUILD-host}
CACHE=${VEXIL_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexil-win}
SHARED_KIT=${VEXIL_WIN_KIT:-$(dirname "$REPO")/shared/windows-sdk}
TIMES=$BUILD/times.txt
: > "$TIMES"
timed() {
  local name=$1 t0
  shift
  t0=$(date +%s)
  "$@"
  echo "windows: $name $(($(date +%s) - t0)) s" | tee -a "$TIMES" >&2
}
# logged LOG COMMAND...: the command's output goes to LOG; when it fails, the log's tail goes to standard error.
logged() {
  local log=$1 status=0
  shift
  "$@" > "$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "windows: FAILED ($status): $*; the end of $log:" >&2
    tail -n 60 "$log" >&2
  fi
  return "$status"
}

# --- the SDK
sdk=""
if [ -n "${VEXIL_WIN_SDK:-}" ]; then
  sdk=$VEXIL_WIN_SDK
  echo "windows: SDK from VEXIL_WIN_SDK: $sdk"
elif tarball=$(ls "$SHARED_KIT"/vexil-win-sdk-*.tar.zst 2> /dev/null | head -1) && [ -n "$tarball" ]; then
  echo "windows: SDK from the shared kit $tarball"
  stamp=$CACHE/shared/$(basename "$tarball").unpacked
  sdk=$CACHE/shared/vexil-win-sdk
  if [ ! -f "$stamp" ] || [ "$tarball" -nt "$stamp" ]; then
    rm -rf "$CACHE/shared"
    mkdir -p "$CACHE/shared"
    timed "unpack SDK" tar --zstd -xf "$tarball" -C "$CACHE/shared"
    touch "$stamp"
  fi
elif [ -f "$CACHE/sdk-built/vexil-win-sdk/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  sdk=$CACHE/sdk-built/vexil-win-sdk
  echo "windows: SDK built by scripts/windows-sdk.sh: $sdk"
else
  echo "windows: SKIPPED: no Windows SDK (no $SHARED_KIT, nothing in $CACHE/sdk-built);" \
    "bash scripts/windows-sdk.sh builds one (an hour or more on 2 cores)"
  exit 0
fi
# The product reads the cores' statistics with protobuf-lite; an SDK without it gets it added (about a minute).
if [ ! -f "$sdk/lib/libprotobuf-lite.a" ]; then
  timed "protobuf for the SDK" env PREFIX="$sdk" WORK="$CACHE/sdk-work" bash scripts/windows-sdk.sh protobuf
fi

# --- host tools: a native build of this tree, only the programs the cross build runs
if [ -z "${VEXIL_HOST_BUILD:-}" ]; then
  timed "configure native host tools" logged "$BUILD/host-configure.log" cmake -S "$REPO" -B "$HOST_BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DVEXIL_BUILD_TESTS=OFF \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
fi
timed "native host tools" logged "$BUILD/host-build.log" cmake --build "$HOST_BUILD" --target asset-render sandbox-backend

# --- the cross build
cross_build() {
  logged "$BUILD/configure.log" cmake --preset windows -B "$BUILD" -DVEXIL_WIN_SDK="$sdk" \
    -DVEXIL_HOST_TOOLS="$HOST_BUILD/bin" \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} "$@"
  logged "$BUILD/build.log" cmake --build "$BUILD"
}
timed "cross build" cross_build "$@"
FLAVOR=$(sed -n 's/^VEXIL_FLAVOR:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
echo "windows: $FLAVOR flavour"

# --- the runnable folder
FOLDER=$BUILD/VexilVPN
timed "deploy" bash scripts/windows-deploy.sh "$BUILD" "$FOLDER" "$sdk"

# --- under Wine: the host's Windows code on its own, then the whole program to the sign-in page
if [ "${VEXIL_WIN_SMOKE:-1}" = 0 ]; then
  echo "windows: SKIPPED: the Wine run (VEXIL_WIN_SMOKE=0)"
elif ! command -v wine > /dev/null || ! command -v xvfb-run > /dev/null; then
  echo "windows: SKIPPED: the Wine run: wine or xvfb-run is not installed (scripts/install-deps.sh)"
else
  timed "Windows host tests under Wine" flock /tmp/vexil-x.lock xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
    bash tests/windows/run_host_tests.sh "$FOLDER" "$BUILD/tests/win_host_tests.exe" "$sdk" "$BUILD/wine-tests"
  if [ "$FLAVOR" != develop ]; then
    echo "windows: SKIPPED: the Wine run to the sign-in page: a $FLAVOR build cannot be pointed at the sandbox"
  else
    timed "Wine run" flock /tmp/vexil-x.lock xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
      python3 tests/windows/wine_smoke.py "$FOLDER" "$HOST_BUILD/bin/sandbox-backend" "$BUILD/wine-smoke"
  fi
fi

# --- the installer and the zip, from the same folder
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
DIST=$BUILD/dist
rm -rf "$DIST"
mkdir -p "$DIST"
# File lists for the installer and its uninstaller (which deletes exactly these, deepest folders first).
(
  cd "$FOLDER"
  find . -type d | sort | while read -r d; do
    d=${d#./}
    [ "$d" = . ] && continue
    echo "CreateDirectory \"\$INSTDIR\\${d//\//\\}\""
  done
  find . -type f | sort | while read -r f; do
    f=${f#./}
    dir=$(dirname "$f")
    out="\$INSTDIR"
    [ "$dir" != . ] && out="\$INSTDIR\\${dir//\//\\}"
    echo "SetOutPath \"$out\""
    echo "File \"/oname=$(basename "$f")\" \"$FOLDER/$f\""
  done
  echo "SetOutPath \"\$INSTDIR\""
) > "$DIST/files.nsh"
(
  cd "$FOLDER"
  find . -type f | sort | while read -r f; do
    f=${f#./}
    echo "Delete \"\$INSTDIR\\${f//\//\\}\""
  done
  find . -mindepth 1 -type d | sort -r | while read -r d; do
    d=${d#./}
    echo "RMDir \"\$INSTDIR\\${d//\//\\}\""
  done
) > "$DIST/files.nsh.un"
# The same list as the installed folder keeps it, for the next version's installer.
(
  cd "$FOLDER"
  find . -type f | sort | while read -r f; do
    f=${f#./}
    printf '%s\r\n' "${f//\//\\}"
  done
  find . -mindepth 1 -type d | sort -r | while read -r d; do
    d=${d#./}
    printf '%s\\\r\n' "${d//\//\\}"
  done
) > "$DIST/files.txt"
SETUP=$DIST/VexilVPN-$VERSION-setup.exe
ZIP=$DIST/VexilVPN-$VERSION-portable.zip
timed "makensis" makensis -V2 -DVERSION="$VERSION" -DSOURCE="$FOLDER" -DICON="$REPO/host/windows/app.ico" \
  -DFILES="$DIST/files.nsh" -DMANIFEST="$DIST/files.txt" -DOUTFILE="$SETUP" "$REPO/packaging/windows/VexilVPN.nsi"
if [ "${VEXIL_WIN_SMOKE:-1}" = 0 ]; then
  echo "windows: SKIPPED: the installer check under Wine (VEXIL_WIN_SMOKE=0)"
elif ! command -v wine > /dev/null || ! command -v xvfb-run > /dev/null; then
  echo "windows: SKIPPED: the installer check under Wine: wine or xvfb-run is not installed (scripts/install-deps.sh)"
else
  timed "installer under Wine" flock /tmp/vexil-x.lock xvfb-run -a -s "-nolisten tcp" \
    python3 tests/windows/installer_check.py "$SETUP" "$FOLDER" "$BUILD/installer-check"
fi
timed "zip" bash -c "cd '$BUILD' && zip -q -r -X '$ZIP' VexilVPN"
(cd "$DIST" && sha256sum "$(basename "$SETUP")" "$(basename "$ZIP")" > SHA256SUMS)
cat "$DIST/SHA256SUMS"
echo "windows: $SETUP, $ZIP"
