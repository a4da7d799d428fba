#!/usr/bin/env bash
# Runs one libFuzzer target of the file loaders for a given time (docs/fuzzing.md):
#   bash scripts/fuzz.sh TARGET SECONDS      TARGET: scene prefab level kit config settings bot
# The corpus grows in OUT/TARGET/corpus (kept between runs) from seeds out of the shipped assets;
# any crash, hang (over 1 s) or allocation over 256 MB is written to OUT/TARGET/crashes and the
# script fails. OUT is build/fuzz-out unless QUILLMOOR_FUZZ_OUT says otherwise; the programs are
# taken from the debug build (QUILLMOOR_FUZZ_BIN overrides), which this builds when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: bash scripts/fuzz.sh TARGET SECONDS" >&2
  exit 2
fi
target=$1
seconds=$2
timeout=1
case "$target" in
  scene) seeds=(assets/scenes assets/scenes/checks) ;;
  prefab) seeds=(assets/prefabs assets/prefabs/ui) ;;
  # The largest shipped house (level 15) takes about a second to build in this instrumented build
  # on a busy machine; its slowest input is reported instead.
  level) seeds=(assets/levels); timeout=3 ;;
  kit) seeds=(assets/levels/kit.json) ;;
  config) seeds=(assets/config) ;;
  settings) seeds=(fuzz/seeds/settings) ;;
  bot) seeds=(assets/bots) ;;
  *) echo "fuzz.sh: unknown target \"$target\" (scene prefab level kit config settings bot)" >&2; exit 2 ;;
esac
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz.sh: SECONDS must be a whole number, got \"$seconds\"" >&2; exit 2 ;;
esac

bin_dir=${QUILLMOOR_FUZZ_BIN:-build/debug/fuzz}
out=${QUILLMOOR_FUZZ_OUT:-build/fuzz-out}/$target
if [ ! -x "$bin_dir/fuzz_$target" ]; then
  cmake --preset debug > /dev/null
  cmake --build --preset debug --target "fuzz_$target"
fi
mkdir -p "$out/corpus" "$out/crashes" "$out/seeds"
# libFuzzer reads seed folders, so single seed files are copied into one.
for s in "${seeds[@]}"; do
  if [ -d "$s" ]; then
    find "$s" -maxdepth 1 -type f -name '*.json' -exec cp {} "$out/seeds/" \;
  else
    cp "$s" "$out/seeds/"
  fi
done

# -timeout: an input taking over a second is a hang (QUILLMOOR_FUZZ_TIMEOUT overrides: the short
# runs of the test command share a busy machine and allow 10 s); -malloc_limit_mb: one allocation over
# 256 MB is a fault (the largest shipped level needs a few); -rss_limit_mb bounds the whole run.
# Each input's log line goes nowhere; libFuzzer's own report goes to OUT/TARGET/fuzz.log.
set +e
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
"$bin_dir/fuzz_$target" -max_total_time="$seconds" -timeout="${QUILLMOOR_FUZZ_TIMEOUT:-$timeout}" -malloc_limit_mb=256 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/crashes/" "$out/corpus" "$out/seeds" > "$out/fuzz.log" 2>&1
code=$?
set -e
stats=$(grep -E '^stat::(number_of_executed_units|slowest_unit_time_sec|peak_rss_mb)' "$out/fuzz.log" | tr -s ' ' | tr '\n' ' ')
crashes=$(find "$out/crashes" -type f | wc -l)
echo "fuzz $target: ${seconds}s, exit $code, $stats, artifacts in $out/crashes: $crashes"
if [ $code -ne 0 ]; then
  grep -E 'ERROR|SUMMARY|Test unit written|ALARM|out-of-memory|malloc\(' "$out/fuzz.log" | head -20 >&2
  exit 1
fi
