#!/usr/bin/env bash
# Fuzzes the decoders of outside input: scripts/fuzz.sh [SECONDS] [TARGET]
#   SECONDS  per target (default 60)
#   TARGET   one of: link_parser envelope stored_server catalog_record preference_file tun_config core_stats core_record
#            core_output user_record vpn_record billing_record plan_asset ticket_record
#            (default: all of them, one after the other)
# Extra libFuzzer options can be given in FUZZ_OPTIONS, e.g. FUZZ_OPTIONS=-runs=10000000.
# Builds in build/fuzz with clang. Exits non-zero when a fuzzer finds a crash, a broken invariant, a hang or a
# leak of memory; the input that did it is kept in build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
seconds="${1:-60}"
targets=(link_parser envelope stored_server catalog_record preference_file tun_config core_stats core_record core_output
  user_record vpn_record billing_record plan_asset ticket_record)
if [ -n "${2:-}" ]; then
  case " ${targets[*]} " in
    *" $2 "*) targets=("$2") ;;
    *) echo "fuzz: no target '$2' (one of: ${targets[*]})" >&2; exit 2 ;;
  esac
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]/%/_fuzzer}"

work=$top/build/fuzz
mkdir -p "$work/artifacts"

# Seeds come from the tests' own fixtures: the checked-in ones, and "tun.json" paired with every golden
# core configuration (the two halves of that target's input are split at a zero byte).
seeds() {
  local target=$1 folder=$work/seeds/$1
  rm -rf "$folder"
  mkdir -p "$folder"
  if [ -d "$top/tests/fuzz/corpus/$target" ]; then
    cp "$top/tests/fuzz/corpus/$target"/* "$folder/"
  fi
  if [ "$target" = tun_config ]; then
    for configuration in "$top"/tests/v2ray_desktop_client/golden/*.json; do
      { cat "$top/tools/dev-cores/tun.json"; printf '\0'; cat "$configuration"; } > "$folder/$(basename "$configuration")"
    done
  fi
  echo "$folder"
}

failed=()
for target in "${targets[@]}"; do
  corpus=$work/corpus/$target
  mkdir -p "$corpus"
  echo "fuzz: $target for ${seconds}s"
  # shellcheck disable=SC2086 # FUZZ_OPTIONS is a list of options
  if ! (cd "$work" && "./bin/${target}_fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
          -max_len=8192 -print_final_stats=1 -artifact_prefix="artifacts/${target}-" ${FUZZ_OPTIONS:-} \
          "$corpus" "$(seeds "$target")"); then
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $work/artifacts)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran clean"
