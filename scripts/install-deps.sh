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
  # the sandbox backend
  qt6-httpserver-dev libqt6sql6-sqlite
  qcoro-qt6-dev nlohmann-json3-dev libssl-dev openssl
  # tests and benchmarks; the real proxy core the configurations are checked against; the fuzzer's compiler
  libgtest-dev libgmock-dev libbenchmark-dev v2ray clang libclang-rt-14-dev
  # real windows for the whole-program tests: X server, software OpenGL, a tray
  xvfb xauth x11-utils libx11-dev libgl1-mesa-dri trayer
  # compile-checks the Windows-only host code
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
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

# Montserrat (OFL-1.1), the interface font: the .woff files of @fontsource/montserrat at a pinned version.
# (Its .woff2 files report a wrong family name.)
font_version=5.3.0
fonts=third_party/montserrat
cd "$(dirname "$0")/.."
wanted=()
for subset in latin cyrillic; do
  for weight in 400 500 600 700; do
    wanted+=("montserrat-$subset-$weight-normal.woff")
  done
done
missing_fonts=0
for file in "${wanted[@]}"; do
  [ -s "$fonts/$file" ] || missing_fonts=1
done
if [ "$missing_fonts" = 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if ! (cd "$work" && npm pack --silent "@fontsource/montserrat@$font_version" >/dev/null &&
        tar xzf "fontsource-montserrat-$font_version.tgz"); then
    echo "install-deps: could not fetch @fontsource/montserrat@$font_version with npm" >&2
    exit 1
  fi
  mkdir -p "$fonts"
  for file in "${wanted[@]}"; do
    cp "$work/package/files/$file" "$fonts/$file"
  done
  cp "$work/package/LICENSE" "$fonts/LICENSE" 2>/dev/null || true
  echo "$font_version" > "$fonts/VERSION"
fi
echo "install-deps: Montserrat $font_version present"
