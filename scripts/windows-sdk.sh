#!/bin/bash
# Builds the SDK the Windows build needs (Qt 6.4.2, OpenSSL 3, QCoro 0.8.0, nlohmann/json, protobuf-lite) for
# x86_64-w64-mingw32 from Debian 12's own source packages, with the build machine's Qt 6.4.2 as host tools.
#   bash scripts/windows-sdk.sh [stage ...]     default: every stage in order (an hour or more on 2 cores)
# PREFIX (default: the cache folder scripts/windows.sh looks in) receives the SDK; WORK holds sources, build
# trees and logs. Stages: deps sources qtbase qtshadertools qtdeclarative qtsvg openssl qcoro json protobuf finish.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
REPO=$(dirname "$HERE")
CACHE=${VEXIL_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexil-win}
PREFIX=${PREFIX:-$CACHE/sdk-built/vexil-win-sdk}
WORK=${WORK:-$CACHE/sdk-work}
SRC=$WORK/src
BLD=$WORK/build
JOBS=${JOBS:-$(nproc)}
TC=$PREFIX/share/cmake/mingw-w64-x86_64.cmake
MINGW=x86_64-w64-mingw32
export PATH=/usr/lib/qt6/bin:$PATH
mkdir -p "$SRC" "$BLD" "$WORK/logs"
# A stage that fails shows why: the end of the log it wrote last.
on_exit() {
  local status=$? log
  [ "$status" -eq 0 ] && return
  log=$(ls -t "$WORK"/logs/*.log 2> /dev/null | head -1)
  if [ -n "$log" ]; then
    echo "windows-sdk: FAILED ($status); the end of $log:" >&2
    tail -n 60 "$log" >&2
  fi
}
trap on_exit EXIT
timed() {
  local name=$1 t0
  shift
  t0=$(date +%s)
  "$@"
  echo "windows-sdk: $name $(($(date +%s) - t0)) s" | tee -a "$WORK/logs/times.txt"
}

# Exact versions: Debian 12 source packages.
QTBASE_V=6.4.2+dfsg-10
QTSHADERTOOLS_V=6.4.2-1
QTDECLARATIVE_V=6.4.2+dfsg-1
QTSVG_V=6.4.2-2
OPENSSL_V=3.0.22-1~deb12u2 # bookworm-security
QCORO_V=0.8.0-1
PROTOBUF_V=3.21.12-3+deb12u1 # the same version as the build machine's protoc, so generated code matches
# When the archive serves qt6-svg's or qcoro's description without its tarball: the upstream tags those Debian
# packages are made from, as `git archive` tarballs kept in packaging/windows/src (some mirrors lack those two).
QTSVG_COMMIT=54066fe644f2c9f7789c61b4fcb4d513eb3f775c # qt/qtsvg tag v6.4.2
QCORO_COMMIT=8c0d2bbb5a04fefb3ec22d403a9c76b64cbb6864 # qcoro tag v0.8.0
SRC_FALLBACK=${SRC_FALLBACK:-$REPO/packaging/windows/src}

stage_deps() {
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends --no-upgrade mingw-w64 \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev zstd xz-utils patch make perl \
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-declarative-dev qt6-declarative-dev-tools \
    qt6-declarative-private-dev qt6-shader-baker qt6-shadertools-dev qt6-svg-dev qt6-l10n-tools qt6-tools-dev \
    nlohmann-json3-dev protobuf-compiler
}

# Source packages through a private apt configuration with deb-src entries for the machine's own archives, so
# the machine's sources list stays as it is.
APT_DIR=$WORK/apt
apt_src() {
  apt-get -o Dir::Etc::SourceList="$APT_DIR/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$APT_DIR/lists" -o Dir::Cache="$APT_DIR/cache" "$@"
}
apt_setup() {
  [ -f "$APT_DIR/sources.list" ] && [ -n "$(ls "$APT_DIR/lists" 2>/dev/null | grep -v partial)" ] && return
  mkdir -p "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  {
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main"
  } > "$APT_DIR/sources.list"
  apt_src update -q > "$WORK/logs/apt-update.log" 2>&1 || {
    echo "windows-sdk: cannot read the source lists of Debian's archive (apt-get update with $APT_DIR/sources.list):" \
      "no network, or the archive is not reachable" >&2
    rm -f "$APT_DIR/sources.list"
    return 1
  }
}
# fetch_source PACKAGE VERSION: downloads and unpacks (with Debian's patches) into $SRC, once.
fetch_source() {
  local package=$1 version=$2 upstream
  upstream=${version%-*}
  [ -d "$SRC/$package-$upstream" ] && return
  apt_setup || return 1
  (cd "$SRC" && apt_src source --download-only "$package=$version" >> "$WORK/logs/apt-source.log" 2>&1) || {
    echo "windows-sdk: cannot fetch Debian's source package $package $version (apt-get source): the archive" \
      "lacks that version, or is not reachable" >&2
    return 1
  }
  # Unpacked beside its final name and moved there whole: a half-unpacked tree is never taken for a whole one.
  rm -rf "$SRC/$package-$upstream.part"
  (cd "$SRC" && dpkg-source -x --no-check "${package}_${version#*:}.dsc" "$package-$upstream.part" \
    >> "$WORK/logs/apt-source.log" 2>&1) || {
    echo "windows-sdk: cannot unpack Debian's source package $package $version (dpkg-source)" >&2
    return 1
  }
  mv "$SRC/$package-$upstream.part" "$SRC/$package-$upstream"
}
stage_sources() {
  fetch_source qt6-base $QTBASE_V
  fetch_source qt6-shadertools $QTSHADERTOOLS_V
  fetch_source qt6-declarative $QTDECLARATIVE_V
  fetch_source openssl $OPENSSL_V
  fetch_source protobuf $PROTOBUF_V
  cd "$SRC"
  # Ours on top of Debian's: QRegularExpression's thread_local JIT stack crashes MinGW programs at thread exit.
  grep -q JitStackHolder qt6-base-6.4.2+dfsg/src/corelib/text/qregularexpression.cpp ||
    patch -d qt6-base-6.4.2+dfsg -p1 < "$REPO/packaging/windows/patches/qtbase-mingw-regexp-jitstack.patch"
  if ! fetch_source qt6-svg $QTSVG_V || ! fetch_source qcoro $QCORO_V; then
    [ -f "$SRC_FALLBACK/qtsvg-v6.4.2.tar.xz" ] || {
      echo "windows-sdk: the archive has no qt6-svg/qcoro sources and $SRC_FALLBACK has no fallback" >&2
      exit 1
    }
    sha256sum --quiet -c - << SUMS
ea952dce76b7571f2c3d238447740ba2b45729ee3ee19c23c8dc0cf4f93d3550  $SRC_FALLBACK/qtsvg-v6.4.2.tar.xz
c39f9cf1dd2588515d38f1ef87ed59f77aafb993772196f9ceff4ed0cdd27206  $SRC_FALLBACK/qcoro-v0.8.0.tar.xz
SUMS
    rm -rf qt6-svg-6.4.2 qcoro-0.8.0
    tar -xJf "$SRC_FALLBACK/qtsvg-v6.4.2.tar.xz" # $QTSVG_COMMIT
    tar -xJf "$SRC_FALLBACK/qcoro-v0.8.0.tar.xz" # $QCORO_COMMIT
  fi
}

QT_CMAKE_COMMON=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TC" -DVEXIL_WIN_SDK="$PREFIX" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DQT_HOST_PATH=/usr -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF)

stage_qtbase() {
  local b=$BLD/qtbase
  rm -rf "$b"
  mkdir -p "$b" "$PREFIX/share/cmake" "$PREFIX/lib/cmake/Qt6"
  cp "$REPO/cmake/mingw-w64-x86_64.cmake" "$TC"
  cd "$b"
  # Debian's +dfsg tarball lacks Wintab (non-free): no tablet events. No sqlite either: no QtSql.
  # Direct2D stays on: in 6.4 the DirectWrite font database of qwindows.dll is only compiled with it.
  cmake -S "$SRC/qt6-base-6.4.2+dfsg" -B . "${QT_CMAKE_COMMON[@]}" \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_png=ON -DFEATURE_jpeg=ON \
    -DINPUT_openssl=no -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_androiddeployqt=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_opengl_desktop=ON -DFEATURE_testlib=ON -DFEATURE_printsupport=OFF \
    > "$WORK/logs/qtbase-configure.log" 2>&1
  nice ninja -j"$JOBS" > "$WORK/logs/qtbase-build.log" 2>&1
  ninja install > "$WORK/logs/qtbase-install.log" 2>&1
}

# Further Qt modules go through the SDK's own qt.toolchain.cmake, which chain-loads the MinGW toolchain.
qt_module() {
  local name=$1 src=$2 b=$BLD/$1
  shift 2
  rm -rf "$b"
  mkdir -p "$b"
  cd "$b"
  cmake -S "$src" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DVEXIL_WIN_SDK="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF "$@" > "$WORK/logs/$name-configure.log" 2>&1
  nice ninja -j"$JOBS" > "$WORK/logs/$name-build.log" 2>&1
  ninja install > "$WORK/logs/$name-install.log" 2>&1
}
stage_qtshadertools() { qt_module qtshadertools "$SRC/qt6-shadertools-6.4.2"; }
stage_qtdeclarative() { qt_module qtdeclarative "$SRC/qt6-declarative-6.4.2+dfsg"; }
stage_qtsvg() { qt_module qtsvg "$SRC/qt6-svg-6.4.2"; }

# OpenSSL 3: libcrypto is what the product uses; Qt's TLS itself is Schannel.
stage_openssl() {
  local b=$BLD/openssl
  rm -rf "$b"
  mkdir -p "$b"
  cd "$b"
  CC=gcc-posix "$SRC/openssl-3.0.22/Configure" mingw64 --cross-compile-prefix=$MINGW- --prefix="$PREFIX" --libdir=lib \
    --openssldir="$PREFIX/ssl" shared no-tests > "$WORK/logs/openssl-configure.log" 2>&1
  nice make -j"$JOBS" build_libs > "$WORK/logs/openssl-build.log" 2>&1
  make install_dev install_runtime_libs > "$WORK/logs/openssl-install.log" 2>&1
}

# QCoro relies on WINDOWS_EXPORT_ALL_SYMBOLS, which CMake implements for MSVC only: with MinGW its nested
# awaiter classes would stay unexported, hence --export-all-symbols.
stage_qcoro() {
  local b=$BLD/qcoro
  rm -rf "$b"
  mkdir -p "$b"
  cd "$b"
  cmake -S "$SRC/qcoro-0.8.0" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DVEXIL_WIN_SDK="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DUSE_QT_VERSION=6 \
    -DBUILD_SHARED_LIBS=ON -DQCORO_BUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DQCORO_WITH_QTDBUS=OFF \
    -DQCORO_WITH_QTWEBSOCKETS=OFF -DQCORO_WITH_QTNETWORK=ON -DQCORO_WITH_QML=ON -DQCORO_WITH_QTQUICK=ON \
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--export-all-symbols > "$WORK/logs/qcoro-configure.log" 2>&1
  nice ninja -j"$JOBS" > "$WORK/logs/qcoro-build.log" 2>&1
  ninja install > "$WORK/logs/qcoro-install.log" 2>&1
}

# nlohmann/json 3.11.2 is header-only: the build machine's nlohmann-json3-dev files, relocatable as they are.
stage_json() {
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
  cp -a /usr/include/nlohmann "$PREFIX/include/"
  cp -a /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

# protobuf as static libraries (nothing more to ship); the build machine's protoc generates the code. The full
# library comes along only because CMake's FindProtobuf insists on it; the product links the lite one.
# Installed into a folder of its own in WORK first and copied from there: a second run, also into a freshly
# unpacked SDK, neither fetches nor builds again. Its CMake files are relocatable.
stage_protobuf() {
  local b=$BLD/protobuf built=$WORK/protobuf-$PROTOBUF_V
  if [ ! -f "$built/lib/libprotobuf-lite.a" ]; then
    fetch_source protobuf $PROTOBUF_V
    rm -rf "$b" "$built"
    mkdir -p "$b"
    cd "$b"
    cmake -S "$SRC/protobuf-3.21.12" -B . -G Ninja -DCMAKE_TOOLCHAIN_FILE="$REPO/cmake/mingw-w64-x86_64.cmake" \
      -DVEXIL_WIN_SDK="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$built.part" \
      -Dprotobuf_BUILD_TESTS=OFF -Dprotobuf_BUILD_PROTOC_BINARIES=OFF -Dprotobuf_BUILD_LIBPROTOC=OFF \
      -Dprotobuf_BUILD_SHARED_LIBS=OFF -Dprotobuf_WITH_ZLIB=OFF > "$WORK/logs/protobuf-configure.log" 2>&1
    nice ninja -j"$JOBS" > "$WORK/logs/protobuf-build.log" 2>&1
    ninja install > "$WORK/logs/protobuf-install.log" 2>&1
    mv "$built.part" "$built"
  else
    echo "windows-sdk: protobuf $PROTOBUF_V as built before, from $built"
  fi
  mkdir -p "$PREFIX"
  cp -a "$built/." "$PREFIX/"
  echo "protobuf $PROTOBUF_V" > "$PREFIX/PROTOBUF.txt"
}

# The toolchain file inside the SDK, Qt's toolchain made relocatable, the MinGW runtime DLLs, a note of versions.
stage_finish() {
  cp "$REPO/cmake/mingw-w64-x86_64.cmake" "$TC"
  sed -i 's|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../share/cmake/mingw-w64-x86_64.cmake")|' \
    "$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
  cp -a /usr/lib/gcc/$MINGW/12-posix/libstdc++-6.dll /usr/lib/gcc/$MINGW/12-posix/libgcc_s_seh-1.dll \
    /usr/$MINGW/lib/libwinpthread-1.dll "$PREFIX/bin/"
  {
    echo "Qt 6.4.2 (qt6-base $QTBASE_V, qt6-shadertools $QTSHADERTOOLS_V, qt6-declarative $QTDECLARATIVE_V,"
    echo "  qtsvg v6.4.2 $QTSVG_COMMIT), OpenSSL $OPENSSL_V, QCoro 0.8.0 $QCORO_COMMIT, nlohmann/json 3.11.2,"
    echo "  protobuf-lite $PROTOBUF_V"
    echo "Toolchain: $($MINGW-g++-posix --version | head -1), mingw-w64 $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
    echo "Host tools: the build machine's Qt 6.4.2 in /usr (QT_HOST_PATH=/usr)"
  } > "$PREFIX/VERSIONS.txt"
}

if [ $# -eq 0 ]; then
  set -- deps sources qtbase qtshadertools qtdeclarative qtsvg openssl qcoro json protobuf finish
fi
for s in "$@"; do
  timed "$s" "stage_$s"
done
echo "windows-sdk: $PREFIX"
