#!/usr/bin/env bash
# Fails on any difference between the tracked C++ sources and what clang-format makes of them.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# New files count before they are committed, too.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-format: run 'bash scripts/check-format.sh --fix' and commit the result" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
