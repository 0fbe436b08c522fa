#!/usr/bin/env bash
# Fuzzes each libFuzzer target of build-fuzz for SECONDS (default 30), JOBS at a time (default
# the number of processors), from a copy of its seed corpus, with its dictionary; prints each
# target's executions and coverage, and fails when any target finds a crash, a leak or a hang.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: script record store fnt image truetype headless
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script record store fnt image truetype headless)
jobs="${JOBS:-$(nproc)}"
work="build-fuzz/fuzz-work"

run_one() {
  local t="$1" dir="$work/$1" dict=()
  rm -rf "$dir/artifacts" && mkdir -p "$dir/corpus" "$dir/artifacts"
  cp -n fuzz/corpus/"$t"/* "$dir/corpus/"
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  # The game's events go to standard output; only libFuzzer's report is kept.
  if build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -close_fd_mask=1 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" "${dict[@]}" "$dir/corpus" >"$dir/log.txt" 2>&1; then
    local execs cov
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log.txt" | grep -o '[0-9]*$' || true)
    cov=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+' "$dir/log.txt" | tail -1 || true)
    echo "fuzz $t: ${seconds} s, ${execs:-?} executions, ${cov:-no coverage line}"
  else
    echo "fuzz $t: FAILED; the input is in $dir/artifacts/, the report:" >&2
    grep -E 'ERROR|SUMMARY|runtime error|#[0-9]+ 0x' "$dir/log.txt" | head -40 >&2
    return 1
  fi
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
