#!/bin/bash
# Lays out the runnable Windows folder from a cross build (what windeployqt does; Qt 6.4's is a Windows program):
#   bash scripts/windows-deploy.sh BUILD_DIR OUT_DIR SDK_DIR
# The exe, data/app.dll, linkconv.exe, the Qt DLLs, plugins (platform, image formats, TLS: Schannel), the QML
# modules the application imports, qt.conf, the MinGW runtime DLLs; stripped.
set -euo pipefail
BIN=$(readlink -f "$1/bin")
OUT=$2
SDK=$(readlink -f "$3")
REPO=$(cd "$(dirname "$0")/.." && pwd)
OBJDUMP=x86_64-w64-mingw32-objdump
MINGW_DIRS=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

rm -rf "$OUT"
mkdir -p "$OUT/data" "$OUT/plugins"
cp "$BIN/VexilVPN.exe" "$OUT/"
cp "$BIN/data/app.dll" "$OUT/data/"
[ -f "$BIN/linkconv.exe" ] && cp "$BIN/linkconv.exe" "$OUT/"

# Plugins the program can load. Schannel is the TLS backend; the minimal and Direct2D platforms are not used.
for d in platforms imageformats iconengines tls styles networkinformation; do
  [ -d "$SDK/plugins/$d" ] && cp -a "$SDK/plugins/$d" "$OUT/plugins/"
done
rm -f "$OUT/plugins/platforms/qdirect2d.dll" "$OUT/plugins/platforms/qminimal.dll" \
  "$OUT/plugins/platforms/qoffscreen.dll"
find "$OUT/plugins" -name '*.debug' -delete

# The QML modules the application's QML imports, found by the build machine's qmlimportscanner in the SDK.
/usr/lib/qt6/libexec/qmlimportscanner -rootPath "$REPO/app/qml" -importPath "$SDK/qml" 2> /dev/null |
  python3 -c '
import json, sys
for m in json.load(sys.stdin):
    if m.get("type") == "module" and m.get("path"):
        print(m["path"])' | sort -u > "$OUT/.qmlmodules"
[ -s "$OUT/.qmlmodules" ] || {
  echo "windows-deploy: qmlimportscanner found no QML module" >&2
  exit 1
}
while read -r path; do
  rel=${path#"$SDK"/qml/}
  mkdir -p "$OUT/qml/$rel"
  find "$path" -maxdepth 1 -type f \( -name '*.dll' -o -name qmldir -o -name '*.qmltypes' -o -name '*.qml' \) \
    -exec cp {} "$OUT/qml/$rel/" \;
done < "$OUT/.qmlmodules"
rm "$OUT/.qmlmodules"
printf '[Paths]\nPrefix=.\nPlugins=plugins\nQmlImports=qml\n' > "$OUT/qt.conf"

# The DLL closure: every DLL the binaries import that the SDK or the MinGW runtime provides, beside the exe.
# Windows' own DLLs are not found in either and stay out.
declare -A seen
mapfile -t queue < <(find "$OUT" -name '*.exe' -o -name '*.dll')
while [ ${#queue[@]} -gt 0 ]; do
  f=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $($OBJDUMP -p "$f" | awk '/DLL Name:/ {print $3}'); do
    [ -n "${seen[$dll]:-}" ] && continue
    seen[$dll]=1
    src=""
    for dir in "$SDK/bin" "${MINGW_DIRS[@]}"; do
      [ -f "$dir/$dll" ] && {
        src=$dir/$dll
        break
      }
    done
    if [ -n "$src" ] && [ ! -f "$OUT/$dll" ]; then
      cp "$src" "$OUT/"
      queue+=("$OUT/$dll")
    fi
  done
done
find "$OUT" \( -name '*.dll' -o -name '*.exe' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
echo "windows-deploy: $(find "$OUT" -type f | wc -l) files, $(du -sh "$OUT" | cut -f1) in $OUT"
