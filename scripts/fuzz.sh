#!/usr/bin/env bash
# Fuzzes the share-link parser for the given number of seconds (default 60), starting from the golden links.
# Builds in build/fuzz with clang; exits non-zero when the fuzzer finds a crash, a hang or a leak of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target link_parser_fuzzer

work=build/fuzz/link_parser_corpus
mkdir -p "$work"
cd build/fuzz
./bin/link_parser_fuzzer -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=4096 \
  -print_final_stats=1 -artifact_prefix=link_parser_ link_parser_corpus ../../tests/fuzz/corpus
