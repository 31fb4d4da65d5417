#!/usr/bin/env bash
# Runs qmllint, with the settings in .qmllint.ini, over every tracked QML file; any warning fails.
# The application's QML module must be built first (its type information is read from the build).
# Usage: scripts/check-qml.sh [build folder, default build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/dev}
qmllint=$(command -v qmllint6 || true)
[ -n "$qmllint" ] || qmllint=/usr/lib/qt6/bin/qmllint
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.qml')
# The settings file is found beside the files, so run from the top where it is.
"$qmllint" -I "$build/app" "${files[@]}"
echo "check-qml: ${#files[@]} files clean"
