#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on Debian 12.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git ca-certificates clang-format
  # Qt 6 and the libraries we link
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qttest
  libqt6quicktest6 libqt6svg6
  # country flags, bundled at build time
  iso-flags-svg
  # the sandbox backend (libsqlite3-dev: its own SQL functions on the Qt driver's connection)
  qt6-httpserver-dev libqt6sql6-sqlite libsqlite3-dev
  qcoro-qt6-dev nlohmann-json3-dev libssl-dev openssl
  # tests and benchmarks; the real proxy core the configurations are checked against; the fuzzer's compiler
  libgtest-dev libgmock-dev libbenchmark-dev v2ray clang libclang-rt-14-dev
  # real windows for the whole-program tests: X server, software OpenGL, a tray
  xvfb xauth x11-utils libx11-dev libgl1-mesa-dri trayer
  # the journeys read back what the program put on the clipboard
  xclip
  # the journeys drive the program through its accessibility tree: D-Bus session, AT-SPI bus, Python bindings;
  # curl fetches a page through the tunnel's SOCKS port
  dbus dbus-bin at-spi2-core python3 python3-pyatspi curl
  # compile-checks the Windows-only host code
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  # the Windows build (scripts/windows.sh): MinGW-w64 with posix threads, the SDK's packing, Qt's shader tools
  # for the cross build, Wine to start it, the installer and the portable zip
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix zstd qt6-shader-baker qt6-shadertools-dev
  wine64 wine nsis zip
)
# The npm client fetches the Montserrat font below; Debian's is used where none is installed.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
echo "install-deps: all packages present"

# Fonts (OFL-1.1), fetched with the npm client at pinned versions: Montserrat, the interface font, as whole
# TrueType faces (Latin and Cyrillic in one file per weight), and Noto Sans Math for the "⦁" that hides
# passwords, which Montserrat lacks.
cd "$(dirname "$0")/.."

# fetch_font <package@version> <folder> <path inside the package>...: the files land in <folder> by name.
fetch_font() {
  local package=$1 folder=$2
  shift 2
  local file missing_fonts=0
  for file in "$@"; do
    [ -s "$folder/$(basename "$file")" ] || missing_fonts=1
  done
  if [ "$missing_fonts" = 1 ]; then
    local work tarball
    work=$(mktemp -d)
    if ! tarball=$(cd "$work" && npm pack --silent "$package") || ! (cd "$work" && tar xzf "$tarball"); then
      echo "install-deps: could not fetch $package with npm" >&2
      rm -rf "$work"
      exit 1
    fi
    mkdir -p "$folder"
    for file in "$@"; do
      cp "$work/package/$file" "$folder/"
    done
    cp "$work/package/LICENSE_FONT" "$folder/LICENSE" 2>/dev/null || cp "$work/package/LICENSE" "$folder/LICENSE" 2>/dev/null || true
    echo "$package" > "$folder/VERSION"
    rm -rf "$work"
  fi
  echo "install-deps: $package present"
}

fetch_font @expo-google-fonts/montserrat@0.4.2 third_party/montserrat \
  400Regular/Montserrat_400Regular.ttf 500Medium/Montserrat_500Medium.ttf \
  600SemiBold/Montserrat_600SemiBold.ttf 700Bold/Montserrat_700Bold.ttf
fetch_font @fontsource/noto-sans-math@5.3.0 third_party/noto-sans-math files/noto-sans-math-latin-400-normal.woff
